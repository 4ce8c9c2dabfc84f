// Shelf packing and plist writing for the texture atlases.
#include "Atlas.h"

#include <algorithm>
#include <sstream>

namespace assetgen {

namespace {

// Places frames on shelves, searches for the texture size with the least area, draws the result
// and describes it as a plist. Packing writes positions straight into the frames through pointers,
// so each trial width overwrites the last one and the chosen width is packed again before drawing.
// With width 64 and padding 2, frames of 30x20 and 30x10 do not share a shelf, as 34 + 30 + 2
// exceeds 64; the second starts at y 24 and the used height is 36.
bool shelfPack(std::vector<AtlasFrame*>& order, int width, int padding, int& usedHeight) {
    int x = padding, y = padding, shelfH = 0;
    for (AtlasFrame* f : order) {
        int fw = f->image.width(), fh = f->image.height();
        if (fw + 2 * padding > width) return false;
        if (x + fw + padding > width) {
            x = padding;
            y += shelfH + padding;
            shelfH = 0;
        }
        f->x = x;
        f->y = y;
        x += fw + padding;
        shelfH = std::max(shelfH, fh);
    }
    usedHeight = y + shelfH + padding;
    return true;
}

// Rounds up to a power of two: 36 gives 64, 64 stays 64, and anything below 2 gives 1.
int pow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Writes a one-pixel ring just outside the frame, so the frame must have at least one free pixel
// on every side. The edge loops do not reach the four corners, which are copied separately.
void extrude(Image& tex, const AtlasFrame& f) {
    int w = f.image.width(), h = f.image.height();
    auto copy = [&](int sx, int sy, int dx, int dy) {
        const float* s = f.image.pixel(sx, sy);
        tex.setPixelPremul(f.x + dx, f.y + dy, s[0], s[1], s[2], s[3]);
    };
    for (int x = 0; x < w; ++x) {
        copy(x, 0, x, -1);
        copy(x, h - 1, x, h);
    }
    for (int y = 0; y < h; ++y) {
        copy(0, y, -1, y);
        copy(w - 1, y, w, y);
    }
    copy(0, 0, -1, -1);
    copy(w - 1, 0, w, -1);
    copy(0, h - 1, -1, h);
    copy(w - 1, h - 1, w, h);
}

} // namespace

bool packAtlas(std::vector<AtlasFrame> frames, int padding, int maxSize, PackedAtlas& out) {
    padding = std::max(padding, 2); // room for the one-pixel extrusion on each side
    // Sorting must be finished before pointers are taken below, since it moves the frames between
    // slots. It also fixes the order of equally sized frames, because the later sort is stable.
    std::sort(frames.begin(), frames.end(), [](const AtlasFrame& a, const AtlasFrame& b) { return a.name < b.name; });
    std::vector<AtlasFrame*> order;
    for (auto& f : frames) order.push_back(&f);
    std::stable_sort(order.begin(), order.end(), [](const AtlasFrame* a, const AtlasFrame* b) {
        if (a->image.height() != b->image.height()) return a->image.height() > b->image.height();
        return a->image.width() > b->image.width();
    });
    int bestW = 0, bestH = 0;
    long bestArea = -1;
    // Widths double from 64, so a maxSize below 64 always ends in false.
    for (int w = 64; w <= maxSize; w <<= 1) {
        int used = 0;
        if (!shelfPack(order, w, padding, used)) continue;
        int h = pow2(used);
        if (h > maxSize) continue;
        // A 64x256 result is replaced by 128x128, which has the same area but is squarer. When
        // 64x128 and 128x64 tie in both respects, the earlier, narrower one stays.
        long area = long(w) * h;
        // Smallest area; on a tie the squarer one.
        if (bestArea < 0 || area < bestArea || (area == bestArea && std::abs(w - h) < std::abs(bestW - bestH))) {
            bestArea = area;
            bestW = w;
            bestH = h;
        }
    }
    if (bestArea < 0) return false;
    int used = 0;
    // The frames still hold positions from the last width tried, so they are placed again for the
    // best one.
    shelfPack(order, bestW, padding, used);
    out.texture = Image(bestW, bestH);
    for (const AtlasFrame& f : frames) {
        extrude(out.texture, f);
        out.texture.draw(f.image, f.x, f.y);
    }
    out.frames = std::move(frames);
    return true;
}

// Bytes outside these four characters pass through, which leaves UTF-8 intact. Text that is
// already escaped is escaped again: "&lt;" becomes "&amp;lt;".
std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char c : s) {
        switch (c) {
        case '&': o += "&amp;"; break;
        case '<': o += "&lt;"; break;
        case '>': o += "&gt;"; break;
        case '"': o += "&quot;"; break;
        default: o += c;
        }
    }
    return o;
}

// Frames are stored untrimmed and unrotated, so the offset is zero and the source size equals the
// frame size. The repeated edge pixels lie outside the rectangle given here.
std::string atlasPlist(const PackedAtlas& atlas, const std::string& textureFileName) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const AtlasFrame& f : atlas.frames) {
        int w = f.image.width(), h = f.image.height();
        o << "\t\t<key>" << xmlEscape(f.name) << "</key>\n\t\t<dict>\n"
          << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << f.x << "," << f.y << "},{" << w << "," << h << "}}</string>\n"
          << "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
          << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
          << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0},{" << w << "," << h << "}}</string>\n"
          << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << w << "," << h << "}</string>\n"
          << "\t\t</dict>\n";
    }
    o << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
      << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
      << "\t\t<key>size</key>\n\t\t<string>{" << atlas.texture.width() << "," << atlas.texture.height() << "}</string>\n"
      << "\t\t<key>textureFileName</key>\n\t\t<string>" << xmlEscape(textureFileName) << "</string>\n"
      << "\t</dict>\n</dict>\n</plist>\n";
    return o.str();
}

} // namespace assetgen
