#include "cli/SheetCommand.h"

#include "bsp/MapTextures.h"
#include "cli/NamedErrors.h"
#include "cli/ProgressLine.h"
#include "cli/RunInParallel.h"
#include "cli/SheetPages.h"
#include "cli/ShownNames.h"
#include "core/Exception.h"
#include "core/MappedFile.h"
#include "core/SafeFileWriter.h"
#include "imaging/PngStrips.h"
#include "imaging/TextureSheet.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace {

// Pages drawn and encoded at once: each is up to 16384 pixels tall, so a few of them at a time keep
// a sheet of many thousands of textures within a few hundred megabytes.
constexpr size_t PagesAtOnce = 4;
// Pixels a strip of a page's PNG file is compressed in, on a thread of its own: some two megabytes.
constexpr qsizetype StripPixels = qsizetype{1} << 19;

struct TDrawing {
    const std::vector<TSheetTexture>& Textures;
    const std::vector<size_t>& Order;
    const TSheetStyle& Style;
    QSize Cell;
};

// Row Row of cells of Page, drawn into the page's pixels through a picture of its own over them, so
// that the rows of one page are drawn on several threads at once.
void DrawRow(const TDrawing& Drawing, const TSheetPages& Pages, const TSheetPages::TPage& Page, uchar* Pixels,
             qsizetype LineBytes, int32_t Row) {
    QImage Band(Pixels + static_cast<qsizetype>(Row) * Drawing.Cell.height() * LineBytes, Page.Width,
                Drawing.Cell.height(), LineBytes, QImage::Format_RGB32);
    Band.fill(QColor::fromRgb(SheetBackground));
    QPainter Painter(&Band);
    const auto First = static_cast<size_t>(Row) * static_cast<size_t>(Pages.Columns());
    for (size_t Column = 0; Column < static_cast<size_t>(Pages.Columns()) && First + Column < Page.Cells; ++Column) {
        const TSheetTexture& Texture = Drawing.Textures[Drawing.Order[Page.FirstCell + First + Column]];
        DrawSheetCell(Painter, QPoint(static_cast<int>(Column) * Drawing.Cell.width(), 0), Texture, Drawing.Style);
    }
}

// Pages First ... First + Count - 1, every row of cells on a thread of its own.
std::vector<QImage> DrawPages(const TDrawing& Drawing, const TSheetPages& Pages, size_t First, size_t Count,
                              unsigned Jobs) {
    std::vector<QImage> Pictures;
    std::vector<std::pair<size_t, int32_t>> Rows; // page, row
    for (size_t Index = 0; Index < Count; ++Index) {
        const TSheetPages::TPage Page = Pages.Page(First + Index);
        Pictures.emplace_back(Page.Width, Page.Height, QImage::Format_RGB32);
        for (int32_t Row = 0; Row < Page.Rows; ++Row)
            Rows.emplace_back(Index, Row);
    }
    std::vector<uchar*> Pixels;
    for (QImage& Picture : Pictures)
        Pixels.push_back(Picture.bits()); // before the threads: no picture is copied while they draw
    RunInParallel(
        Rows.size(), Jobs,
        [&](size_t Index) {
            const auto [Page, Row] = Rows[Index];
            DrawRow(Drawing, Pages, Pages.Page(First + Page), Pixels[Page], Pictures[Page].bytesPerLine(), Row);
        },
        TCallingThread::OnlyWaits);
    return Pictures;
}

// Each picture as a PNG file, every strip of every picture on a thread of its own.
std::vector<QByteArray> EncodePages(const std::vector<QImage>& Pictures, unsigned Jobs) {
    std::vector<TPngStrips> Files;
    Files.reserve(Pictures.size());
    std::vector<std::pair<size_t, size_t>> Strips; // picture, strip
    for (const QImage& Picture : Pictures) {
        Files.emplace_back(Picture, static_cast<size_t>(Picture.width() * Picture.height() / StripPixels + 1));
        for (size_t Strip = 0; Strip < Files.back().Count(); ++Strip)
            Strips.emplace_back(Files.size() - 1, Strip);
    }
    RunInParallel(
        Strips.size(), Jobs, [&](size_t Index) { Files[Strips[Index].first].Compress(Strips[Index].second); },
        TCallingThread::Works); // zlib alone, no picture code
    std::vector<QByteArray> Encoded;
    for (const TPngStrips& File : Files)
        Encoded.push_back(File.File());
    return Encoded;
}

std::string ProblemOf(const TSheetTexture& Texture) {
    return SlotSubject(Texture.Slot, Texture.Name) + " cannot be drawn: its " +
           (Texture.HeaderKnown ? "bytes do" : "header does") + " not lie inside the texture lump (see check)";
}

size_t WarnOfProblems(const std::vector<TSheetTexture>& Textures, const TConsole& Console) {
    size_t Problems = 0;
    for (const TSheetTexture& Texture : Textures)
        if (Texture.Embedded && !Texture.Drawable && !Texture.InWad) { // a header alone is no fault
            Console.Warn(ProblemOf(Texture));
            ++Problems;
        }
    return Problems;
}

std::string SummaryOf(size_t Slots, const TSheetPages& Pages, size_t Problems) {
    std::string Summary = Counted(Slots, "slot") + " on " + Counted(Pages.Count(), "page") + " of " +
                          std::to_string(Pages.Columns()) + " columns";
    if (Problems > 0)
        Summary += ", " + std::to_string(Problems) + " that cannot be drawn";
    return Summary;
}

void WritePage(const std::string& Path, const QByteArray& Bytes) {
    WriteNamed(Path, [&] {
        WriteFileSafely(
            Path, std::span(reinterpret_cast<const uint8_t*>(Bytes.constData()), static_cast<size_t>(Bytes.size())));
    });
}

} // namespace

TSheetCommand::TSheetCommand(TOptions Given, const TConsole& Output) : Options(std::move(Given)), Console(Output) {}

TExitCode TSheetCommand::Run() const {
    const TMappedFile File = ReadNamed(Options.Map, [&] { return TMappedFile(Options.Map); });
    const TMapTextures Map = ReadNamed(Options.Map, [&] { return TMapTextures({File.Address(), File.Size()}); });
    const TFaceCounts Faces({File.Address(), File.Size()}, Map);
    const std::vector<TSheetTexture> Textures = SheetTexturesOf(Map.Lump(), &Faces, Options.MapPalette);
    if (Textures.empty())
        throw Exception(Options.Map + ": the map holds no texture to draw");
    const std::vector<size_t> Order = SheetOrder(Textures, Options.Sort);
    const TSheetStyle Style{Options.Cell, SheetFont(), Options.FullBrights};
    const TDrawing Drawing{Textures, Order, Style, SheetCellSize(Style)};
    const TSheetPages Pages(Order.size(), Options.Columns, Drawing.Cell.width(), Drawing.Cell.height());
    const size_t Problems = WarnOfProblems(Textures, Console);
    TProgressLine Progress(Console, "sheet", Pages.Count());
    for (size_t First = 0; First < Pages.Count(); First += PagesAtOnce) {
        const size_t Count = std::min(PagesAtOnce, Pages.Count() - First);
        const std::vector<QByteArray> Files =
            EncodePages(DrawPages(Drawing, Pages, First, Count, Options.Jobs), Options.Jobs);
        for (size_t Index = 0; Index < Count; ++Index) {
            const std::string Path = Pages.FileName(Options.Out, First + Index);
            WritePage(Path, Files[Index]);
            Console.Result(PrintableName(Path));
            Progress.Advance();
        }
    }
    Console.Note(SummaryOf(Textures.size(), Pages, Problems));
    return Problems == 0 ? TExitCode::Done : TExitCode::DoneWithProblems;
}
