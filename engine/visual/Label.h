// Text: system and TrueType fonts through FreeType, bitmap fonts (.fnt) and character maps, laid out
// into lines with alignment, wrapping and overflow rules, drawn as glyph quads from font atlases.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace eng {

class FontAtlas;
class GLProgramState;
class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.f;
    int outlineSize = 0;
};

/// Sizes come from the font's own metrics (hinted FreeType advances, or the .fnt's numbers), so the
/// same text in the same font always measures the same. The content size is the dimensions when they
/// are set, else the laid-out text. Any system font name that is not a font file ("Arial", "Helvetica",
/// "") is DejaVu Sans, with Droid Sans Fallback for characters it lacks (CJK). Arabic and Persian letters
/// take their joined forms and right-to-left lines are shown in display order (see TextShaping.h).
class Label : public Node {
public:
    enum class Type { SYSTEM, TTF, BMFONT, CHARMAP };
    /// What happens to text that does not fit the dimensions: nothing (it runs over), cut off at the
    /// edges, made smaller until it fits, or the height follows the text.
    enum class Overflow { NONE, CLAMP, SHRINK, RESIZE_HEIGHT };

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO, TextHAlignment h = TextHAlignment::LEFT,
                                       TextVAlignment v = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment h = TextHAlignment::LEFT,
                                TextVAlignment v = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment h = TextHAlignment::LEFT, float maxLineWidth = 0.f);
    /// Null (logged) when the .fnt is missing or damaged.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment h = TextHAlignment::LEFT, float maxLineWidth = 0.f);
    /// Cells of itemWidth × itemHeight from the top-left, row by row, the first showing startChar.
    static Label* createWithCharMap(const std::string& imageFile, int itemWidth, int itemHeight, int startChar);
    static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar);

    Label();
    ~Label() override;
    bool init() override;
    std::string getDescription() const override { return "Label"; }
    Type getLabelType() const { return _type; }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    /// Characters (not bytes) of the text, and lines after layout.
    int getStringLength() const { return int(_chars.size()); }
    int getStringNumLines() const { return _numLines; }

    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return _fontName; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _fontSize; }
    bool setTTFConfig(const TTFConfig& config);
    TTFConfig getTTFConfig() const;
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return _bmFontPath; }
    bool setCharMap(const std::string& imageFile, int itemWidth, int itemHeight, int startChar);
    bool setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar);
    /// After shrinking: the size the text is drawn at.
    float getRenderingFontSize() const;

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    /// TrueType and system fonts only: a stroke of `size` pixels around each glyph.
    void enableOutline(const Color4B& color, int size = 1);
    /// A copy of the text under it, moved by `offset` (y up); the blur radius is kept for back ends
    /// but drawn sharp.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2), int blur = 0);
    void disableEffect();
    bool isOutlineEnabled() const { return _outlineSize > 0; }
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    bool isShadowEnabled() const { return _shadowEnabled; }
    Size getShadowOffset() const { return _shadowOffset; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    int getShadowBlurRadius() const { return _shadowBlur; }

    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }

    /// A width above 0 wraps the text at it; a height above 0 fixes the height.
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    float getWidth() const { return _dimensions.width; }
    float getHeight() const { return _dimensions.height; }
    /// Wraps at this width when no dimensions are set.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void enableWrap(bool enable);
    bool isWrapEnabled() const { return _wrap; }
    /// Lines may break between any two characters, not only at spaces (CJK text always may).
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return _overflow; }

    /// The distance between lines (0: the font's own).
    void setLineHeight(float height);
    float getLineHeight() const;
    /// Added to the line height.
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return _lineSpacing; }
    /// Added to every advance.
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return _additionalKerning; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    GLProgramState* getGLProgramState();

    /// The atlas drawn from (the fill glyphs), for tests and back ends.
    FontAtlas* getFontAtlas() const { return _atlas; }
    /// Lays the text out now (setters do it already; this is for code that changed nothing but wants
    /// the sizes).
    void updateContent();

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    enum class Layer { Shadow, Outline, Fill };
    struct GlyphQuads {
        Layer layer;
        Texture2D* texture;
        std::vector<Quad> quads;  // node space; colours set at draw time
    };
    struct LineLayout {
        std::vector<size_t> chars;
        float width = 0.f;
    };

    /// A label in a TrueType font named as a file or a system font (found by FontAtlas::resolveFontPath).
    static Label* createTrueType(const std::string& text, const std::string& font, float fontSize,
                                 const Size& dimensions, TextHAlignment h, TextVAlignment v, Type type);
    bool useTrueType(const std::string& fontPath, float size, Type type);
    void relayout();
    std::vector<LineLayout> breakLines(float wrapWidth, float scale) const;
    float advanceOf(size_t index) const;
    void buildQuads(const std::vector<LineLayout>& lines, float scale, float width, float height, float margin);
    static bool isBreakAnywhere(char32_t c);

    Type _type = Type::SYSTEM;
    std::string _text;
    std::vector<char32_t> _chars;
    std::string _fontName = "Arial";
    float _fontSize = 12.f;
    std::string _ttfPath;
    std::string _bmFontPath;
    FontAtlas* _atlas = nullptr;         // retained
    FontAtlas* _outlineAtlas = nullptr;  // retained
    Color4B _textColor = Color4B::WHITE;
    int _outlineSize = 0;
    Color4B _outlineColor = Color4B::BLACK;
    bool _shadowEnabled = false;
    Color4B _shadowColor = Color4B(0, 0, 0, 128);
    Size _shadowOffset{2, -2};
    int _shadowBlur = 0;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Size _dimensions;
    float _maxLineWidth = 0.f;
    bool _wrap = true;
    bool _breakWithoutSpace = false;
    Overflow _overflow = Overflow::NONE;
    float _lineHeight = 0.f;
    float _lineSpacing = 0.f;
    float _additionalKerning = 0.f;
    float _scale = 1.f;
    int _numLines = 0;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    RefPtr<GLProgramState> _programState;
    std::vector<GlyphQuads> _glyphQuads;
};

/// UTF-8 to code points; a malformed sequence becomes U+FFFD and decoding goes on after it.
std::vector<char32_t> utf8ToCodePoints(const std::string& text);

} // namespace eng
