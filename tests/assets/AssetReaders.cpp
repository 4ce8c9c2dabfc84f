// Readers used by the asset checks: libpng, libjpeg, tinyxml2, vorbisfile and mpg123 over in-memory bytes.
#include "AssetReaders.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <jpeglib.h>
#include <mpg123.h>
#include <png.h>
#include <tinyxml2.h>
#include <vorbis/vorbisfile.h>

namespace assettest {

// An unreadable file and an empty one both give ""; exists() tells them apart.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Tests by opening for reading, so a file that is there but may not be read counts as absent.
bool exists(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return bool(in);
}

std::vector<std::string> manifest(const std::string& dir) {
    std::vector<std::string> out;
    // A missing manifest reads as empty text and so gives an empty list, not an error.
    std::istringstream in(readAll(dir + "/.assetgen.manifest"));
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(line);
    return out;
}

// Keeps the trailing slash so that a file name can be appended directly: "img/ui/a.png" gives
// "img/ui/", and a bare "a.png" gives "".
std::string dirOf(const std::string& path) {
    auto s = path.rfind('/');
    return s == std::string::npos ? "" : path.substr(0, s + 1);
}

// Cuts at the last dot only: "img/a.b.png" gives "img/a.b".
std::string stem(const std::string& path) {
    auto d = path.rfind('.');
    return d == std::string::npos ? path : path.substr(0, d);
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

namespace {
// Read position over bytes that belong to the caller; the string must outlive the decoding.
struct PngSource {
    const std::string* bytes;
    size_t pos;
};
void pngRead(png_structp png, png_bytep out, png_size_t len) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // libpng expects exactly len bytes or no return at all. png_error does not return but jumps to
    // the setjmp in decodePng, so the copy below never runs past the end.
    if (src->pos + len > src->bytes->size()) png_error(png, "truncated");
    std::memcpy(out, src->bytes->data() + src->pos, len);
    src->pos += len;
}
} // namespace

// There are three outcomes: nullopt for data that cannot be decoded, a picture with its size but
// no pixels if it is not 8-bit RGBA, and a full picture otherwise. Callers must check rgba8 before
// they touch the pixels.
std::optional<Picture> decodePng(const std::string& bytes) {
    // Checked before libpng allocates anything, so this return has nothing to free.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngSource src{&bytes, 0};
    Picture pic;
    std::vector<png_bytep> rows;
    // Errors raised by the libpng calls below come back here, which is why it must be set before
    // the first read.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &src, pngRead);
    png_read_info(png, info);
    pic.width = int(png_get_image_width(png, info));
    pic.height = int(png_get_image_height(png, info));
    // No conversion is requested, so palette, grey, RGB and 16-bit images all leave rgba8 false.
    pic.rgba8 = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA && png_get_bit_depth(png, info) == 8;
    if (!pic.rgba8) {
        png_destroy_read_struct(&png, &info, nullptr);
        return pic;
    }
    // Widening to size_t first keeps the product out of int arithmetic; 2048 x 2048 needs 16777216
    // bytes.
    pic.pixels.resize(size_t(pic.width) * pic.height * 4);
    rows.resize(pic.height);
    // The rows point into one block: at width 100, row 3 starts at byte 1200. The pixels must not
    // be resized once these pointers are taken.
    for (int y = 0; y < pic.height; ++y) rows[y] = pic.pixels.data() + size_t(y) * pic.width * 4;
    png_read_image(png, rows.data());
    // Reads on to the end of the file, so damage after the image data can still fail the decode.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return pic;
}

// Lists chunk types in file order without decoding them. The 8-byte signature is skipped, not
// checked, so the input should already be known to be a PNG.
std::vector<std::string> pngChunks(const std::string& b) {
    std::vector<std::string> out;
    size_t pos = 8;
    while (pos + 8 <= b.size()) {
        // The length is big-endian. Going through uint8_t keeps bytes of 0x80 and above from being
        // sign-extended: 00 00 00 0D gives 13.
        uint32_t len = (uint32_t(uint8_t(b[pos])) << 24) | (uint32_t(uint8_t(b[pos + 1])) << 16) |
                       (uint32_t(uint8_t(b[pos + 2])) << 8) | uint32_t(uint8_t(b[pos + 3]));
        out.push_back(b.substr(pos + 4, 4));
        // 12 covers the length, type and CRC fields around the data; an IHDR with 13 data bytes
        // moves pos from 8 to 33. A length that reaches past the end just stops the loop, with
        // that chunk's name already listed.
        pos += 12 + size_t(len);
    }
    return out;
}

namespace {
// mgr must stay the first member, because jpegFail casts the pointer libjpeg holds to mgr back to
// the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};
// libjpeg's error_exit must not return, and the default one ends the process; this one jumps back
// into jpegSize instead.
void jpegFail(j_common_ptr c) { longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); }
} // namespace

// Decodes every scanline, not just the header, so a fatal error in the image data also gives
// false. By then w and h may already have been set; use them only on true.
bool jpegSize(const std::string& bytes, int& w, int& h) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    // Must follow jpeg_std_error, which fills in all the default handlers and would overwrite this
    // one.
    err.mgr.error_exit = jpegFail;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), (unsigned long)bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    w = int(cinfo.output_width);
    h = int(cinfo.output_height);
    // The output sizes are known only after jpeg_start_decompress. One line is enough, as the
    // pixels are thrown away: 640 pixels of 3 components take 1920 bytes.
    std::vector<unsigned char> row(size_t(cinfo.output_width) * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// The final %c catches trailing text: "{{2,3},{40,50}}" converts 4 values, while the same text
// followed by "x" converts 5 and is refused. On failure r may be partly written.
bool parseRect(const std::string& s, Rect& r) {
    char tail = 0;
    return std::sscanf(s.c_str(), "{{%d,%d},{%d,%d}}%c", &r.x, &r.y, &r.w, &r.h, &tail) == 4;
}

bool parseSize(const std::string& s, int& w, int& h) {
    char tail = 0;
    return std::sscanf(s.c_str(), "{%d,%d}%c", &w, &h, &tail) == 2;
}

namespace {
// Turns a null element or one without text into "", so the result can go straight into strcmp or a
// std::string.
const char* text(const tinyxml2::XMLElement* e) { return e && e->GetText() ? e->GetText() : ""; }
} // namespace

// Fills `why` only on failure and leaves it untouched on success. One bad frame rejects the whole
// atlas.
std::optional<Atlas> parseAtlas(const std::string& xml, std::string& why) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) {
        why = "not XML";
        return std::nullopt;
    }
    auto* plist = doc.FirstChildElement("plist");
    auto* root = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!root) {
        why = "no <plist><dict>";
        return std::nullopt;
    }
    Atlas a;
    const tinyxml2::XMLElement* framesDict = nullptr;
    const tinyxml2::XMLElement* metaDict = nullptr;
    // Both dicts are looked up before either is read, so their order in the file does not matter.
    for (auto* k = root->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        auto* v = k->NextSiblingElement();
        if (!std::strcmp(text(k), "frames")) framesDict = v;
        if (!std::strcmp(text(k), "metadata")) metaDict = v;
    }
    if (!framesDict || !metaDict || std::strcmp(framesDict->Name(), "dict") || std::strcmp(metaDict->Name(), "dict")) {
        why = "frames or metadata missing";
        return std::nullopt;
    }
    for (auto* k = framesDict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        auto* d = k->NextSiblingElement();
        if (!d || std::strcmp(d->Name(), "dict")) {
            why = std::string("frame without a dict: ") + text(k);
            return std::nullopt;
        }
        AtlasFrame f;
        // Stays empty if there is no "frame" key, so parseRect below refuses a missing rectangle
        // just like a malformed one.
        std::string frameText;
        for (auto* fk = d->FirstChildElement("key"); fk; fk = fk->NextSiblingElement("key")) {
            auto* fv = fk->NextSiblingElement();
            std::string key = text(fk);
            if (!fv) continue;
            // Only this entry is turned into numbers; the other geometry stays as text. A plist
            // boolean is an empty element, so `rotated` is judged by the element's name, and
            // anything but <false/> counts as true.
            if (key == "frame") frameText = text(fv);
            else if (key == "offset") f.offset = text(fv);
            else if (key == "sourceColorRect") f.sourceColorRect = text(fv);
            else if (key == "sourceSize") f.sourceSize = text(fv);
            else if (key == "rotated") f.rotated = std::strcmp(fv->Name(), "false") != 0;
        }
        if (!parseRect(frameText, f.frame)) {
            why = std::string("bad frame rectangle for ") + text(k);
            return std::nullopt;
        }
        // A repeated frame name overwrites the earlier one.
        a.frames[text(k)] = f;
    }
    // Nothing in the metadata is required: an absent key leaves its member as it was initialised,
    // and a size that does not parse does not fail the atlas.
    for (auto* k = metaDict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        auto* v = k->NextSiblingElement();
        std::string key = text(k);
        if (!v) continue;
        if (key == "format") a.format = std::atoi(text(v));
        else if (key == "size") parseSize(text(v), a.width, a.height);
        else if (key == "textureFileName") a.textureFileName = text(v);
    }
    return a;
}

// Maps each key to the element name and text of its value: <key>angle</key><real>90</real> gives
// "angle" -> {"real", "90"}, and <true/> gives {"true", ""}. Nested values are not descended into.
std::optional<std::map<std::string, std::pair<std::string, std::string>>> parseFlatPlist(const std::string& xml) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) return std::nullopt;
    auto* plist = doc.FirstChildElement("plist");
    auto* root = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!root) return std::nullopt;
    std::map<std::string, std::pair<std::string, std::string>> out;
    for (auto* k = root->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        auto* v = k->NextSiblingElement();
        // Stricter than parseAtlas, which skips a metadata key without a value.
        if (!v) return std::nullopt;
        out[text(k)] = {v->Name(), text(v)};
    }
    return out;
}

namespace {
// key=value pairs of one BMFont line; quoted values keep their spaces.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    // Starting at the first space skips the tag; a line without a space has no fields.
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t eq = line.find('=', i);
        // Also the way out when only trailing spaces are left.
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t v = eq + 1;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            // For face="My Font" size=32 the value runs to the closing quote, giving "My Font",
            // and scanning resumes behind it. Without a closing quote the value is the rest of the
            // line.
            size_t end = line.find('"', v + 1);
            value = line.substr(v + 1, end == std::string::npos ? std::string::npos : end - v - 1);
            i = end == std::string::npos ? line.size() : end + 1;
        } else {
            size_t end = line.find(' ', v);
            value = line.substr(v, end == std::string::npos ? std::string::npos : end - v);
            // npos after the last value ends the outer loop.
            i = end;
        }
        out[key] = value;
    }
    return out;
}
// Only ever clears ok, so a single flag can gather the result of many calls. A field that is
// present but not a number gives 0 and leaves ok alone.
int num(const std::map<std::string, std::string>& f, const char* k, bool& ok) {
    auto it = f.find(k);
    if (it == f.end()) {
        ok = false;
        return 0;
    }
    return std::atoi(it->second.c_str());
}
} // namespace

// Lines may come in any order, but only the tags tested below and empty lines are accepted; a
// "kerning" line, for instance, fails the font.
std::optional<Fnt> parseFnt(const std::string& textIn, std::string& why) {
    Fnt f;
    std::istringstream in(textIn);
    std::string line;
    bool sawInfo = false, sawCommon = false;
    while (std::getline(in, line)) {
        std::string tag = line.substr(0, line.find(' '));
        auto kv = fields(line);
        bool ok = true;
        if (tag == "info") {
            sawInfo = true;
        } else if (tag == "common") {
            sawCommon = true;
            f.lineHeight = num(kv, "lineHeight", ok);
            f.base = num(kv, "base", ok);
            f.scaleW = num(kv, "scaleW", ok);
            f.scaleH = num(kv, "scaleH", ok);
            f.pages = num(kv, "pages", ok);
        } else if (tag == "page") {
            f.pageFiles[num(kv, "id", ok)] = kv["file"];
        } else if (tag == "chars") {
            // Only stored; comparing it with the number of characters read is left to the caller.
            f.declaredCount = num(kv, "count", ok);
        } else if (tag == "char") {
            // The values are positional, so their order must match the members of FntChar. Braces
            // also evaluate them left to right.
            FntChar c{num(kv, "id", ok),      num(kv, "x", ok),       num(kv, "y", ok),
                      num(kv, "width", ok),   num(kv, "height", ok),  num(kv, "xoffset", ok),
                      num(kv, "yoffset", ok), num(kv, "xadvance", ok), num(kv, "page", ok)};
            // A repeated id replaces the earlier character, so chars can hold fewer entries than
            // the file has lines.
            f.chars[c.id] = c;
        } else if (!line.empty()) {
            why = "unknown line " + line;
            return std::nullopt;
        }
        // One check serves all tags: ok starts true on every line, and any num() call above may
        // have cleared it.
        if (!ok) {
            why = "missing field in: " + line;
            return std::nullopt;
        }
    }
    if (!sawInfo || !sawCommon) {
        why = "no info or common line";
        return std::nullopt;
    }
    return f;
}

namespace {
struct MemFile {
    const std::string* bytes;
    size_t pos;
};
// Follows the fread contract: the result counts whole items, not bytes, and 0 means the end. With
// size 10, n 5 and 23 bytes left it copies 23 and returns 2.
size_t memRead(void* ptr, size_t size, size_t n, void* src) {
    auto* m = static_cast<MemFile*>(src);
    size_t want = size * n, left = m->bytes->size() - m->pos;
    size_t got = want < left ? want : left;
    std::memcpy(ptr, m->bytes->data() + m->pos, got);
    m->pos += got;
    return size ? got / size : 0;
}
} // namespace

std::optional<SoundInfo> decodeOgg(const std::string& bytes) {
    MemFile m{&bytes, 0};
    OggVorbis_File vf;
    // Without a seek callback vorbisfile reads the stream once from front to back. No close
    // callback is needed, as the bytes belong to the caller.
    ov_callbacks cb{memRead, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&m, &vf, nullptr, 0, cb) != 0) return std::nullopt;
    SoundInfo s;
    vorbis_info* vi = ov_info(&vf, -1);
    s.channels = vi ? vi->channels : 0;
    s.rate = vi ? vi->rate : 0;
    char buf[4096];
    int section = 0;
    // Declared outside the loop because its last value tells a normal end (0) from an error
    // (negative). The loop asks for signed 16-bit little-endian output and counts samples per
    // channel: 4096 bytes of stereo add 1024.
    long n;
    while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0) s.samples += n / (2 * (s.channels ? s.channels : 1));
    // Freed before n is judged, so both outcomes release the decoder.
    ov_clear(&vf);
    if (n < 0) return std::nullopt;
    return s;
}

std::optional<SoundInfo> decodeMp3(const std::string& bytes) {
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (!h) return std::nullopt;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.);
    if (mpg123_open_feed(h) != MPG123_OK) {
        mpg123_delete(h);
        return std::nullopt;
    }
    SoundInfo s;
    std::vector<unsigned char> out(1 << 16);
    size_t done = 0;
    // The first call hands over the whole input; the later ones pass none and only drain more
    // output, so the buffer size does not limit the length of the sound.
    int rc = mpg123_decode(h, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data(), out.size(), &done);
    long total = long(done);
    bool failed = false;
    while (true) {
        // Rate and channels are set only here, so channels still being 0 after the loop means no
        // audio format was found.
        if (rc == MPG123_NEW_FORMAT) {
            long rate;
            int ch, enc;
            mpg123_getformat(h, &rate, &ch, &enc);
            s.rate = rate;
            s.channels = ch;
        } else if (rc == MPG123_NEED_MORE) {
            // All the input was given at the start, so a call for more is the normal end.
            break;
        } else if (rc != MPG123_OK) {
            failed = true;
            break;
        }
        rc = mpg123_decode(h, nullptr, 0, out.data(), out.size(), &done);
        total += long(done);
    }
    mpg123_delete(h);
    // The channel test also protects the division below.
    if (failed || s.channels == 0) return std::nullopt;
    // Total bytes become samples per channel: 176400 bytes of stereo are 44100 samples.
    s.samples = total / (2 * s.channels); // 16-bit output
    return s;
}

} // namespace assettest
