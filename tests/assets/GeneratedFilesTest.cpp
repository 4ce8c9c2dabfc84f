// The build's generated assets: present where the game loads them, and well formed in every format.
#include <gtest/gtest.h>

#include <set>

#include "AssetReaders.h"

using namespace assettest;

namespace {

// The macro must come from the build as a string, since no header here defines it. Paths in this
// file are relative to this folder, without a leading slash.
const std::string kDir = TESSARIN_GENERATED_DIR;

std::string path(const std::string& rel) { return kDir + "/" + rel; }

// Works from the manifest rather than from a folder listing, so a file on disk that the manifest
// omits is not seen by the tests that use this. Matches keep the manifest's order, and an empty
// result is possible, which is why callers check that they found something.
std::vector<std::string> filesEnding(const std::string& suffix) {
    std::vector<std::string> out;
    for (const std::string& f : manifest(kDir))
        if (endsWith(f, suffix)) out.push_back(f);
    return out;
}

// Atlases are the plists that sit beside a texture of the same stem and have a "frames" dict;
// particle files are the plists under particle/.
bool isParticleFile(const std::string& rel) { return rel.rfind("particle/", 0) == 0; }

} // namespace

TEST(GeneratedFiles, ManifestListsOnlyExistingNonEmptyFiles) {
    auto files = manifest(kDir);
    // Without this floor an empty or cut-off manifest would let the loop below pass with nothing
    // to check. 51 entries pass, 50 fail.
    ASSERT_GT(files.size(), 50u);
    for (const std::string& f : files) {
        EXPECT_FALSE(readAll(path(f)).empty()) << f;
        // Refuses two dots in a row anywhere in the entry, so "../a.png" fails and so would a
        // plain name such as "a..b.png".
        EXPECT_EQ(f.find(".."), std::string::npos) << f;
    }
}

// What the board and the UI framework load by name: atlases with the frames they ask for.
TEST(GeneratedFiles, AtlasesHoldTheFramesTheGameAsksFor) {
    // The atlas path is relative to the generated folder. An empty frame list still asks that the
    // atlas parses and holds at least one frame.
    struct Case {
        const char* atlas;
        std::vector<std::string> frames;
    };
    // Frame names are looked up as exact map keys, so the prefix counts: "cup_2022_1.png" has
    // none, while "img/events/event_dot.png" carries its folder. textures/common.plist stands in
    // the table twice, and both lists must be found in that one atlas.
    std::vector<Case> cases = {
        {"textures/block/block.plist",
         {"img/block/grid/block_1_1.png", "img/block/grid/block_1_2.png", "img/block/grid/block_1_3.png",
          "img/block/grid/block_1_98.png", "img/block/grid/block_1_99.png", "img/block/grid/block_1_1_gray.png",
          "img/block/grid/icon_star.png", "img/block/grid/block_97_1.png", "img/block/grid/block_56_6_0.png",
          "img/block/grid/wood_projection.png", "img/block/grid/block_101_1.png", "img/block/grid/block_102_2.png",
          "img/block/grid/block_103_3.png", "img/block/grid/block_104_1.png", "img/block/grid/block_201_1.png",
          "img/block/grid/block_50_3.png", "img/block/grid/block_59_6.png", "img/block/grid/block_57_7.png",
          "img/block/grid/block_64_1.png"}},
        {"textures/block/block_normal.plist",
         {"img/block/normal/photosphere.png", "img/block/normal/blocklight_2.png", "img/block/normal/blocklight_6.png"}},
        {"textures/block/block_score.plist",
         {"img/block/score/good.png", "img/block/score/great.png", "img/block/score/perfect.png",
          "img/block/score/amazingt.png", "img/block/score/x2.png", "img/block/score/x10.png"}},
        {"textures/block/block_wood.plist", {"img/block/wood/wood_01.png", "img/block/wood/wood_10.png"}},
        {"textures/block/block_leaf.plist", {"img/block/leaf/leaf_01.png", "img/block/leaf/leaf_10.png"}},
        {"textures/block/block_snow.plist", {"img/block/snow/snow_00001.png", "img/block/snow/snow_00012.png"}},
        {"textures/block/block_ice.plist", {}},
        {"textures/common.plist",
         {"img/common/blackmask.png", "img/common/tips_bg.png", "img/game/hand.png", "img/game/holder/holder_light.png",
          "img/game/holder/arrow.png", "img/game/rotate/icon_rotate.png", "img/game/rotate/icon_rotate_alpha.png"}},
        {"textures/game.plist", {}},
        {"textures/loading.plist", {}},
        {"anim/anim.plist", {}},
        // The later screens and dialogs.
        {"textures/home.plist", {}},
        {"textures/game_over.plist", {}},
        {"textures/game_best.plist", {}},
        {"textures/rate.plist", {}},
        {"textures/common.plist", {"circle_progress.png", "img/common/btn_bot.png", "img/common/btn_bot_long.png",
                                   "img/common/btn_light.png", "img/common/set_btn_green.png",
                                   "img/common/sign/shock_open.png", "img/common/sign/shock_close.png",
                                   "img/common/sign/voice_open.png", "img/common/sign/voice_close.png",
                                   "img/game/door_mask.png", "img/game/rotate/stars.png"}},
        {"textures/challenge.plist", {"img/challenge/gold.png", "img/challenge/completion.png"}},
        {"textures/clg_over.plist", {"img/clg_over/gold_line.png"}},
        {"textures/clg_box.plist", {}},
        {"textures/cup/cup2022.plist", {"cup_2022_1.png", "cup_2022_12.png"}},
        {"textures/cup/cup2023.plist", {"cup_2023_1.png", "cup_2023_12.png"}},
        {"textures/cup/cup2025.plist", {"cup_2025_1.png", "cup_2025_12.png"}},
        {"textures/events.plist",
         {"img/events/event_frame_lock.png", "img/events/event_frame_lock2.png", "img/events/event_dot_bg.png",
          "img/events/event_dot.png", "img/events/main_mask.png", "img/events/box/box_1_open.png",
          "img/events/box/box_4_close.png", "clg_challenge.png", "event_continue.png", "home_classic.png"}},
        {"textures/events_win.plist", {}},
        {"textures/events_fail.plist", {}},
        {"textures/events_box.plist",
         {"img/events_box/treasurebox_1_open.png", "img/events_box/treasurebox_1_bottom.png",
          "img/events_box/treasurebox_4_close.png"}},
        {"textures/language/english.plist", {"lan_event_coming.png"}},
        {"activity/lang_title_1.plist", {"lan_event_1_home_english.png", "lan_event_1_main_english.png"}},
        {"activity/lang_title_7.plist", {"lan_event_7_home_english.png", "lan_event_7_main_english.png"}},
    };
    for (const Case& c : cases) {
        std::string why;
        auto atlas = parseAtlas(readAll(path(c.atlas)), why);
        // Fatal, because the lines below dereference the atlas. The frame checks after it are
        // non-fatal, so one run reports each missing frame of the atlas together.
        ASSERT_TRUE(atlas) << c.atlas << ": " << why;
        EXPECT_FALSE(atlas->frames.empty()) << c.atlas;
        for (const std::string& f : c.frames) EXPECT_TRUE(atlas->frames.count(f)) << c.atlas << " lacks " << f;
    }
}

TEST(GeneratedFiles, EveryAtlasMatchesItsTexture) {
    auto plists = filesEnding(".plist");
    // Counts the plists that were really checked, for the floor at the end of the test.
    int atlases = 0;
    for (const std::string& rel : plists) {
        // Particle plists have a flat dict as root and would not parse as an atlas.
        // ParticleFilesCarryTheDesignerKeys takes exactly the files skipped here.
        if (isParticleFile(rel)) continue;
        ++atlases;
        std::string why;
        auto atlas = parseAtlas(readAll(path(rel)), why);
        ASSERT_TRUE(atlas) << rel << ": " << why;
        EXPECT_EQ(atlas->format, 2) << rel;
        // The texture sits beside the plist under the plist's stem.
        std::string stemName = stem(rel).substr(dirOf(rel).size());
        // For "textures/common.plist" the stem is "textures/common" and the directory "textures/",
        // so cutting off the directory's length leaves "common" and the plist must name
        // "common.png".
        EXPECT_EQ(atlas->textureFileName, stemName + ".png") << rel;
        // Opens the file the plist itself names, relative to the plist's own folder, so a wrong
        // name shows up as a texture that does not decode as well as in the check above.
        auto tex = decodePng(readAll(path(dirOf(rel) + atlas->textureFileName)));
        ASSERT_TRUE(tex) << rel << ": texture does not decode";
        EXPECT_TRUE(tex->rgba8) << rel;
        // The size stated in the plist must equal the decoded size, because the frame rectangles
        // below are measured in pixels of this texture.
        EXPECT_EQ(tex->width, atlas->width) << rel;
        EXPECT_EQ(tex->height, atlas->height) << rel;
        // Holds the frames of this atlas that were already visited. Comparing each new frame with
        // those before it covers each pair once; the list starts empty for the next atlas, as
        // rectangles of different textures have nothing to do with each other.
        std::vector<Rect> placed;
        for (const auto& [name, f] : atlas->frames) {
            const Rect& r = f.frame;
            EXPECT_GT(r.w, 0) << name;
            EXPECT_GT(r.h, 0) << name;
            // The far edges are exclusive: in a texture 128 wide, a frame at x 96 with width 32
            // ends at 128 and fits, while one at x 97 does not.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= tex->width && r.y + r.h <= tex->height)
                << rel << ": " << name << " lies outside its texture";
            // AtlasFrame starts with rotated set to true, so this passes only when the parser has
            // read or set a false value.
            EXPECT_FALSE(f.rotated) << name;
            // Frames are stored untrimmed: no offset, and a source size equal to the packed size.
            // The fields are compared as text, so spacing matters too. A 20 by 30 frame must read
            // "{20,30}" and "{{0,0},{20,30}}".
            EXPECT_EQ(f.offset, "{0,0}") << name;
            EXPECT_EQ(f.sourceSize, "{" + std::to_string(r.w) + "," + std::to_string(r.h) + "}") << name;
            EXPECT_EQ(f.sourceColorRect, "{{0,0},{" + std::to_string(r.w) + "," + std::to_string(r.h) + "}}") << name;
            // Two rectangles overlap when their spans cross on both axes. The strict comparisons
            // let neighbours touch: spans 0 to 10 and 10 to 20 give 10 < 10, which is false, but a
            // second span starting at 9 would collide if the rows cross as well.
            for (const Rect& o : placed)
                EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
                    << rel << ": " << name << " overlaps another frame";
            // Added after the comparison, or the frame would be found to overlap itself.
            placed.push_back(r);
            // A frame that shows nothing is a drawing fault.
            bool ink = false;
            // Both loops test the flag, so the scan ends at the first pixel with alpha above 0.
            // One faint pixel is enough to count as drawn.
            for (int y = r.y; y < r.y + r.h && !ink; ++y)
                for (int x = r.x; x < r.x + r.w && !ink; ++x) ink = tex->alphaAt(x, y) > 0;
            EXPECT_TRUE(ink) << rel << ": " << name << " is fully transparent";
        }
    }
    // Guards against a pass with nothing checked, for instance if the manifest stopped listing the
    // plists.
    EXPECT_GE(atlases, 10);
}

TEST(GeneratedFiles, PicturesDecodeWithoutTimestamps) {
    for (const std::string& rel : filesEnding(".png")) {
        std::string bytes = readAll(path(rel));
        auto pic = decodePng(bytes);
        ASSERT_TRUE(pic) << rel;
        EXPECT_TRUE(pic->rgba8) << rel;
        // A tIME chunk holds the modification time and tEXt holds free text, often a creation date
        // or tool name. Such content can change from run to run, which would break the
        // byte-for-byte comparison in ASecondRunGivesTheSameBytesAsTheBuild.
        for (const std::string& chunk : pngChunks(bytes)) {
            EXPECT_NE(chunk, "tIME") << rel;
            EXPECT_NE(chunk, "tEXt") << rel;
        }
    }
    for (const std::string& rel : filesEnding(".jpg")) {
        // Both start at 0, so the checks below also fail if jpegSize reports success without
        // filling them in.
        int w = 0, h = 0;
        EXPECT_TRUE(jpegSize(readAll(path(rel)), w, h)) << rel;
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
    }
}

TEST(GeneratedFiles, PicturesTheScreensLoadExist) {
    // These are checked for existence alone. Whether a picture decodes is covered by
    // PicturesDecodeWithoutTimestamps for the files the manifest lists.
    const char* pictures[] = {
        "textures/bg/bg_scene2.jpg",         "textures/bg/bg_txt_box.png",        "textures/bg/bg_wood_groove.png",
        "textures/bg/popup_board_revive.png", "textures/bg/popup_pause.png",       "textures/bg/bg_door_left.jpg",
        "textures/bg/cpm_rewardpanel.png",   "textures/bg/cup_bg.jpg",            "textures/bg/cup_date_bg.png",
        "textures/bg/trophyhall_bg2.jpg",    "textures/bg/event_frame_bg.png",    "textures/bg/event_start_panel.jpg",
        "textures/bg/events_tip.png",        "textures/bg/event_over_iconpanel.png", "activity/event_home_icon_0.png",
        "activity/event_home_icon_7.png",    "activity/event_pop_img_1.png",      "activity/event_frame_1_1.png",
        "activity/event_frame_7_4.png"};
    for (const char* p : pictures) EXPECT_TRUE(exists(path(p))) << p;
    // The page frame is drawn over the page picture, so its middle must be see-through.
    auto frame = decodePng(readAll(path("textures/bg/event_frame_bg.png")));
    ASSERT_TRUE(frame);
    // The centre pixel must be exactly transparent. The next check looks at row 5 of the same
    // column and wants alpha above 200 of 255, so a picture that is blank throughout cannot pass
    // as a frame.
    EXPECT_EQ(frame->alphaAt(frame->width / 2, frame->height / 2), 0);
    EXPECT_GT(frame->alphaAt(frame->width / 2, 5), 200);
}

TEST(GeneratedFiles, LoosePicturesHaveTheSizesTheirUsersAssume) {
    // The characters from '.' to '9' are twelve consecutive codes, 46 to 57, in one row of cells.
    // That makes the rotate count's picture 12 * 25 = 300 wide and 33 high; a different width
    // would shift or cut the cells.
    struct Case {
        const char* file;
        int w, h;
    };
    // The rotate count's character map has cells of 25 by 33 starting at '.': ". / 0-9".
    const Case cases[] = {{"atlas/number_rotate.png", 12 * 25, 33}, {"img/common/blackmask.png", 24, 24},
                          {"img/common/tips_bg.png", 40, 40}};
    for (const Case& c : cases) {
        auto pic = decodePng(readAll(path(c.file)));
        ASSERT_TRUE(pic) << c.file;
        EXPECT_EQ(pic->width, c.w) << c.file;
        EXPECT_EQ(pic->height, c.h) << c.file;
    }
    // The mask is a plain opaque black square that a nine-slice stretches.
    auto mask = decodePng(readAll(path("img/common/blackmask.png")));
    ASSERT_TRUE(mask);
    // Steps by one RGBA pixel, so i is its red byte and i + 3 its alpha. The checks are fatal to
    // stop at the first bad pixel instead of reporting up to 576 of them for a 24 by 24 picture.
    for (size_t i = 0; i < mask->pixels.size(); i += 4) {
        ASSERT_EQ(mask->pixels[i], 0);
        ASSERT_EQ(mask->pixels[i + 3], 255);
    }
}

TEST(GeneratedFiles, BitmapFontsCoverTheDigitsOnTheirPage) {
    auto fonts = filesEnding(".fnt");
    ASSERT_FALSE(fonts.empty());
    for (const std::string& rel : fonts) {
        std::string why;
        auto fnt = parseFnt(readAll(path(rel)), why);
        ASSERT_TRUE(fnt) << rel << ": " << why;
        EXPECT_GT(fnt->lineHeight, 0) << rel;
        EXPECT_GT(fnt->base, 0) << rel;
        // In the BMFont format base is the distance from the top of the line down to the baseline,
        // so it cannot exceed the line height.
        EXPECT_LE(fnt->base, fnt->lineHeight) << rel;
        // The page is looked up as number 0 from here on, and the operator[] used to fetch its
        // file name would insert an empty name if the key were absent. Hence both checks are
        // fatal.
        ASSERT_EQ(fnt->pages, 1) << rel;
        ASSERT_TRUE(fnt->pageFiles.count(0)) << rel;
        // declaredCount starts at -1, so a font that states no count fails. The map holds one
        // entry per id, so an id listed twice also leaves fewer entries than declared.
        EXPECT_EQ(fnt->declaredCount, int(fnt->chars.size())) << rel;
        auto page = decodePng(readAll(path(dirOf(rel) + fnt->pageFiles[0])));
        ASSERT_TRUE(page) << rel << ": page does not decode";
        EXPECT_EQ(page->width, fnt->scaleW) << rel;
        EXPECT_EQ(page->height, fnt->scaleH) << rel;
        // Glyphs are keyed by character code, so the char converts straight to its key: '0' is 48
        // and '9' is 57.
        for (char d = '0'; d <= '9'; ++d) {
            // Has to come before the operator[] below, which would otherwise add an all-zero glyph
            // for a missing digit and hide what is wrong.
            ASSERT_TRUE(fnt->chars.count(d)) << rel << " lacks " << d;
            const FntChar& c = fnt->chars[d];
            EXPECT_GT(c.width, 0) << rel << " " << d;
            EXPECT_GT(c.xadvance, 0) << rel << " " << d;
        }
        // Covers the other characters as well. Zero width is accepted here, as a space may have no
        // picture; positive width is asked of the digits alone.
        for (const auto& [id, c] : fnt->chars) {
            EXPECT_EQ(c.page, 0);
            EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.width <= page->width && c.y + c.height <= page->height)
                << rel << ": char " << id << " lies outside its page";
        }
    }
}

TEST(GeneratedFiles, SoundsAreRealOggAndMp3) {
    auto oggs = filesEnding(".ogg");
    auto mp3s = filesEnding(".mp3");
    ASSERT_FALSE(oggs.empty());
    ASSERT_FALSE(mp3s.empty());
    for (const std::string& rel : oggs) {
        std::string bytes = readAll(path(rel));
        ASSERT_GE(bytes.size(), 64u) << rel;
        // An Ogg page opens with the bytes "OggS". Byte 1 followed by "vorbis" marks the Vorbis
        // identification header, which tells this codec from others carried in Ogg.
        EXPECT_EQ(bytes.substr(0, 4), "OggS") << rel;
        EXPECT_NE(bytes.find("\x01vorbis"), std::string::npos) << rel;
        auto s = decodeOgg(bytes);
        ASSERT_TRUE(s) << rel;
        EXPECT_EQ(s->channels, 1) << rel;
        EXPECT_EQ(s->rate, 44100) << rel;
        EXPECT_GT(s->samples, 441) << rel; // at least 10 ms
    }
    for (const std::string& rel : mp3s) {
        std::string bytes = readAll(path(rel));
        ASSERT_GE(bytes.size(), 4u) << rel;
        // Plain char may be signed, in which case byte 0xFF would read as -1 and not equal 0xFF.
        // Converting to uint8_t gives 0 to 255 for the bit tests.
        auto b = [&](size_t i) { return uint8_t(bytes[i]); };
        // Frame sync, MPEG-1 (version bits 11), Layer III (layer bits 01); no ID3 tag in front.
        EXPECT_EQ(b(0), 0xFF) << rel;
        // The sync is eleven set bits: the whole first byte and the top three of the second. With
        // a second byte of 0xFB, the mask gives 0xE0, the version bits (0xFB >> 3) & 3 give 3, and
        // the layer bits (0xFB >> 1) & 3 give 1.
        EXPECT_EQ(b(1) & 0xE0, 0xE0) << rel;
        EXPECT_EQ((b(1) >> 3) & 3, 3) << rel;
        EXPECT_EQ((b(1) >> 1) & 3, 1) << rel;
        // A tag would already fail the sync check, since 'I' is not 0xFF. This one makes the cause
        // plain in the report.
        EXPECT_NE(bytes.substr(0, 3), "ID3") << rel;
        auto s = decodeMp3(bytes);
        ASSERT_TRUE(s) << rel;
        EXPECT_EQ(s->rate, 44100) << rel;
        EXPECT_GT(s->samples, 441) << rel;
    }
}

TEST(GeneratedFiles, SoundsTheBoardAndFrameworkPlayExist) {
    const char* sounds[] = {"audio/click.ogg",        "audio/block_place.mp3",  "audio/block_wrong.mp3",
                            "audio/block_1_1.mp3",     "audio/block_1_2.mp3",    "audio/block_101_1.mp3",
                            "audio/effectGood.mp3",    "audio/effectGreat.mp3",  "audio/effectPerfect.mp3",
                            "audio/effectAmazing.mp3", "audio/sfx_combo_2.mp3",  "audio/sfx_combo_6.mp3",
                            "audio/spin_get.mp3",      "audio/starAdd0.mp3",     "audio/starAdd5.mp3",
                            "audio/block_53_7.mp3",    "audio/block_61_1.mp3"};
    for (const char* s : sounds) EXPECT_TRUE(exists(path(s))) << s;
}

TEST(GeneratedFiles, ParticleFilesCarryTheDesignerKeys) {
    auto plists = filesEnding(".plist");
    int particles = 0;
    // Missing keys are reported one by one, and the values of just a few are examined further
    // down.
    const char* keys[] = {"maxParticles", "duration", "emitterType", "angle", "angleVariance", "speed",
                          "speedVariance", "particleLifespan", "particleLifespanVariance", "startParticleSize",
                          "finishParticleSize", "startColorRed", "startColorGreen", "startColorBlue",
                          "startColorAlpha", "startColorVarianceAlpha", "finishColorRed", "finishColorAlpha",
                          "sourcePositionVariancex", "sourcePositionVariancey", "gravityx", "gravityy",
                          "textureFileName", "blendFuncSource", "blendFuncDestination", "emissionRate"};
    for (const std::string& rel : plists) {
        if (!isParticleFile(rel)) continue;
        ++particles;
        auto dict = parseFlatPlist(readAll(path(rel)));
        ASSERT_TRUE(dict) << rel;
        for (const char* k : keys) EXPECT_TRUE(dict->count(k)) << rel << " lacks " << k;
        // The pair is element name, then text. If the key is absent, operator[] inserts two empty
        // strings and the "string" check below fails.
        auto& tex = (*dict)["textureFileName"];
        EXPECT_EQ(tex.first, "string");
        EXPECT_TRUE(decodePng(readAll(path(dirOf(rel) + tex.second)))) << rel << ": texture " << tex.second;
        double maxP = std::atof((*dict)["maxParticles"].second.c_str());
        double life = std::atof((*dict)["particleLifespan"].second.c_str());
        double rate = std::atof((*dict)["emissionRate"].second.c_str());
        // The emission rate must be the particle limit divided by the lifespan, the rate at which
        // births replace deaths with the limit reached. 50 particles living 2 seconds need 25 per
        // second. The tolerance is a thousandth of the rate, here 0.025, to allow for decimals
        // rounded in the text.
        EXPECT_NEAR(rate, maxP / life, 1e-3 * rate) << rel;
    }
    EXPECT_TRUE(exists(path("particle/music_note.plist")));
    EXPECT_GE(particles, 1);
}
