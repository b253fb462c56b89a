/*
 * Draws one cell of a texture sheet: a picture area above three lines of text. Texels are picked
 * by level and step, coloured through the texture's own palette and enlarged into squares of Zoom
 * pixels, without blending. SheetScaleOf settles that choice from the texture's size and the
 * cell's side; the picture and the full-bright outlines both start from it, so they line up.
 * DrawSheetCell runs the steps in order, background first, and restores the painter's state at the
 * end.
 */
#include "imaging/TextureSheet.h"

#include "core/Exception.h"
#include "imaging/Checkerboard.h"
#include "imaging/FullBrightCount.h"
#include "imaging/Palette.h"
#include "imaging/TexelMarks.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

constexpr int FontPixelSize = 11;
constexpr int Margin = 4;
constexpr int TextGap = 3;     // between the picture area and the first line
constexpr int LeastText = 120; // pixels: a name of 16 letters
constexpr int Lines = 3;

constexpr QRgb PictureAreaColor = 0xFF2C2C2C;
constexpr QRgb FrameColor = 0xFF5A5A5A;
constexpr QRgb NameColor = 0xFFE8E8E8;
constexpr QRgb DetailColor = 0xFFA8A8A8;
constexpr QRgb ProblemColor = 0xFFD08080;

int TextWidth(const TSheetStyle& Style) { return std::max(Style.Cell, LeastText); }

int LineHeight(const TSheetStyle& Style) { return QFontMetrics(Style.Font).height(); }

// The picture area is centred over the text when the text is wider: a Cell of 64 starts 4 + (120 -
// 64) / 2 = 32 pixels in, a Cell of 128 just the margin of 4.
QRect PictureArea(QPoint TopLeft, const TSheetStyle& Style) {
    return {TopLeft.x() + Margin + (TextWidth(Style) - Style.Cell) / 2, TopLeft.y() + Margin, Style.Cell, Style.Cell};
}

bool HasHoles(const TSheetTexture& Texture) { return Texture.Kind == TTextureKind::Transparent; }

// The level's texel under each texel of the picture, before it is enlarged.
struct TTexelGrid {
    // Borrowed from the texture's entry, so a grid must not be used after the texture it was made
    // from is gone.
    const uint8_t* Texels;
    int32_t Stride; // the level's width
    int32_t Width;
    int32_t Height;
    int32_t Step;

    uint8_t At(int32_t X, int32_t Y) const {
        // X and Y count picture texels, Step the level's texels between them: with Step 2 and
        // Stride 64, texel (3, 1) is at 1 * 2 * 64 + 3 * 2 = 134. There is no range check; X and Y
        // must lie within Width and Height.
        return Texels[static_cast<size_t>(Y) * static_cast<size_t>(Step) * static_cast<size_t>(Stride) +
                      static_cast<size_t>(X) * static_cast<size_t>(Step)];
    }
};

TTexelGrid GridOf(const TSheetTexture& Texture, const TSheetScale& Scale) {
    const TBspMipEntry& Entry = Texture.Entry;
    // Scale counts levels from 0, the entry counts its sub-mips from 1.
    const int SubMip = Scale.Level + 1;
    // The sides are asked for with a zoom of 1, which gives them in texels; SheetCellPicture
    // multiplies by the real zoom itself.
    return {Entry.SubMipAddress(SubMip), Entry.SubMipWidth(SubMip),
            SheetPictureSide(Entry.Width, {Scale.Level, Scale.Step, 1}),
            SheetPictureSide(Entry.Height, {Scale.Level, Scale.Step, 1}), Scale.Step};
}

TTexelMarks GlowingTexels(const TTexelGrid& Grid, const TTexturePalette& Palette, bool Holes) {
    std::vector<uint8_t> Marked(static_cast<size_t>(Grid.Width) * static_cast<size_t>(Grid.Height));
    for (int32_t Y = 0; Y < Grid.Height; ++Y)
        for (int32_t X = 0; X < Grid.Width; ++X)
            Marked[static_cast<size_t>(Y) * static_cast<size_t>(Grid.Width) + static_cast<size_t>(X)] =
                TexelGlows(Palette.FullBright, Grid.At(X, Y), Holes) ? 1 : 0;
    return {QSize(Grid.Width, Grid.Height), std::move(Marked)};
}

void DrawPicture(QPainter& Painter, const QRect& Area, const TSheetTexture& Texture, const TSheetStyle& Style) {
    const QImage Picture = SheetCellPicture(Texture, Style.Cell);
    const QRect Placed(Area.left() + (Area.width() - Picture.width()) / 2,
                       Area.top() + (Area.height() - Picture.height()) / 2, Picture.width(), Picture.height());
    // The squares go down before the picture, whose holes are fully transparent pixels that let
    // them show through.
    if (HasHoles(Texture)) {
        Painter.setBrushOrigin(Placed.topLeft()); // the same squares wherever the cell is drawn
        Painter.fillRect(Placed, CheckerBrush());
    }
    Painter.drawImage(Placed.topLeft(), Picture);
    if (!Style.FullBrights)
        return;
    // The same arguments as in SheetCellPicture, so the marks are worked out on the very grid the
    // picture was made from. They are in texels, and Paint is given both the grid's rectangle and
    // the enlarged one.
    const TSheetScale Scale = SheetScaleOf(Texture.Entry.Width, Texture.Entry.Height, Style.Cell);
    const TTexelGrid Grid = GridOf(Texture, Scale);
    GlowingTexels(Grid, Texture.Palette, HasHoles(Texture))
        .Paint(Painter, QRect(0, 0, Grid.Width, Grid.Height), QRectF(Placed));
}

void DrawPictureArea(QPainter& Painter, const QRect& Area, const TSheetTexture& Texture, const TSheetStyle& Style) {
    Painter.fillRect(Area, QColor::fromRgb(PictureAreaColor));
    if (Texture.Drawable) {
        DrawPicture(Painter, Area, Texture, Style);
        return;
    }
    Painter.setPen(QPen(QColor::fromRgb(FrameColor), 1, Qt::DashLine));
    // A pen one pixel wide draws a rectangle's right and bottom edges one pixel beyond its size;
    // without the -1 they would fall outside the area.
    Painter.drawRect(Area.adjusted(0, 0, -1, -1));
    Painter.setPen(QColor::fromRgb(ProblemColor));
    Painter.drawText(Area, Qt::AlignCenter, QString::fromStdString(SheetCellProblem(Texture)));
}

void DrawLine(QPainter& Painter, const QRect& Place, const std::string& Text, QRgb Color) {
    // Measured with the painter's current font, so the caller sets that first. Latin-1 turns each
    // byte of Text into one character, whatever its value.
    const QString Shown =
        QFontMetrics(Painter.font()).elidedText(QString::fromLatin1(Text), Qt::ElideRight, Place.width());
    Painter.setPen(QColor::fromRgb(Color));
    Painter.drawText(Place, Qt::AlignHCenter | Qt::AlignTop, Shown);
}

} // namespace

QFont LoadSheetFont(const QString& FontFile) {
    const std::string Named = "The texture sheet's font " + FontFile.toStdString();
    if (!QFile::exists(FontFile))
        throw Exception(Named + " is missing (Debian's package fonts-dejavu-core installs it)");
    const int Loaded = QFontDatabase::addApplicationFont(FontFile);
    const QStringList Families = QFontDatabase::applicationFontFamilies(Loaded);
    if (Loaded < 0 || Families.isEmpty())
        throw Exception(Named + " holds no font that Qt can read");
    QFont Font(Families.first());
    // In pixels, not points, so that the size does not follow the screen's resolution.
    Font.setPixelSize(FontPixelSize);
    Font.setHintingPreference(QFont::PreferNoHinting);
    Font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    return Font;
}

// The font is loaded once; a font object kept beyond the application object would outlive what it
// stands on, so a new one is made from it each time.
QFont SheetFont() {
    // When LoadSheetFont raises an error, Description stays unset and the next call tries again.
    static const QString Description = LoadSheetFont(QString::fromLatin1(SheetFontFile)).toString();
    QFont Font;
    Font.fromString(Description);
    return Font;
}

QSize SheetCellSize(const TSheetStyle& Style) {
    // With a Cell of 128 the cell is 128 + 2 * 4 = 136 pixels wide and 4 + 128 + 3 + 4 = 139 high,
    // plus three line heights. DrawSheetCell places its parts by the same sums, so a change here
    // needs one there.
    return {TextWidth(Style) + 2 * Margin, Margin + Style.Cell + TextGap + Lines * LineHeight(Style) + Margin};
}

QImage SheetCellPicture(const TSheetTexture& Texture, int32_t Cell) {
    const TSheetScale Scale = SheetScaleOf(Texture.Entry.Width, Texture.Entry.Height, Cell);
    const TTexelGrid Grid = GridOf(Texture, Scale);
    const QVector<QRgb> Colors = PaletteObjectOf(Texture.Palette).Colors();
    const bool Holes = HasHoles(Texture);
    QImage Picture(Grid.Width * Scale.Zoom, Grid.Height * Scale.Zoom, QImage::Format_ARGB32_Premultiplied);
    for (int32_t Y = 0; Y < Grid.Height; ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Picture.scanLine(Y * Scale.Zoom));
        for (int32_t X = 0; X < Grid.Width; ++X) {
            const uint8_t Index = Grid.At(X, Y);
            // A hole is 0, transparent black. Every other colour gets full alpha, and at full
            // alpha the premultiplied form equals the plain colour, so no conversion is needed.
            const QRgb Color = Holes && Index == HoleIndex ? 0 : Colors[Index] | 0xFF000000;
            std::fill_n(Line + X * Scale.Zoom, Scale.Zoom, Color);
        }
        for (int32_t Copy = 1; Copy < Scale.Zoom; ++Copy)
            std::copy_n(Line, Picture.width(), reinterpret_cast<QRgb*>(Picture.scanLine(Y * Scale.Zoom + Copy)));
    }
    return Picture;
}

void DrawSheetCell(QPainter& Painter, QPoint TopLeft, const TSheetTexture& Texture, const TSheetStyle& Style) {
    const QSize Size = SheetCellSize(Style);
    Painter.save();
    Painter.setFont(Style.Font);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Painter.fillRect(QRect(TopLeft, Size), QColor::fromRgb(SheetBackground));
    const QRect Area = PictureArea(TopLeft, Style);
    DrawPictureArea(Painter, Area, Texture, Style);
    const TSheetCellText Text = SheetCellTextOf(Texture);
    const int Height = LineHeight(Style);
    // QRect's bottom is its last row, hence the + 1: for a cell at 0 with a Cell of 128 the area
    // covers rows 4 to 131, and the text starts at 135.
    const QRect First(TopLeft.x() + Margin, Area.bottom() + 1 + TextGap, TextWidth(Style), Height);
    DrawLine(Painter, First, Text.Name, NameColor);
    DrawLine(Painter, First.translated(0, Height), Text.Size, DetailColor);
    DrawLine(Painter, First.translated(0, 2 * Height), Text.Faces, DetailColor);
    Painter.restore();
}
