// What the editing commands cost on a 1024 x 1024 texture, against one memcpy of sub-mip 1's
// bytes, all in one process so only ratios are judged: resampling sub-mips 2 to 4 (the means
// alone, and the whole command with its three conversions to palette indices), exporting sub-mip
// 1 as an 8-bit BMP file (through the safe replace, which flushes the file to disk), and importing
// a BMP file into a sub-mip, once as an exported 8-bit file that keeps its indices and once as a
// truecolour file whose every pixel is matched to the palette. Decoding those two files from
// memory is also timed against Qt's own BMP reader, which our decoder replaces.

#include "bench/BenchWindow.h"
#include "bench/TimingReporter.h"
#include "imaging/BitmapFile.h"
#include "imaging/PictureFile.h"
#include "imaging/SubMipConversion.h"
#include "imaging/SubMipSampling.h"
#include "platform/ProgressBar.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/TestFolder.h"
#include "ui/GamePalettePicture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Side = 1024;
// These must match the names given in registerAll letter for letter: printRatios looks timings up
// by name and silently leaves out a row it cannot find.
const std::vector<std::string> Judged = {"SampleColors", "SampleCommand", "ExportBmp", "ImportIndexedBmp",
                                         "ImportTrueColourBmp"};

// Smooth colour over the whole picture, so the palette search meets the colours a photo has.
QImage PhotoLike() {
    QImage Picture(Side, Side, QImage::Format_RGB32);
    // Red and green swing 127 either side of 127.5, so they stay between 0.5 and 254.5 and fit a
    // byte once truncated. At X = 0, Y = 0 the pixel is (127, 127, 0); at X = 5, Y = 3 its blue is
    // 5 ^ 3 = 6.
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X)
            Picture.setPixel(X, Y,
                             qRgb(static_cast<int>(127.5 + 127 * std::sin(X * 0.011)),
                                  static_cast<int>(127.5 + 127 * std::sin(Y * 0.017 + X * 0.003)), (X ^ Y) & 0xFF));
    return Picture;
}

// Everything the timed functions share. Palette, Colors, SubMip and Progress are ready on
// construction; the window, the indexed picture, the file paths and the encoded bytes are empty
// until prepare fills them. Folder comes first, so it is destroyed last, after the window that
// opened a map from it.
struct TEditingFixture {
    TestFolder Folder;
    std::unique_ptr<TfVornic> Window;
    std::unique_ptr<TPalette> Palette = PaletteOfPicture(LoadGamePalettePicture());
    QImage Colors = PhotoLike();
    QImage Indexed;
    std::string IndexedFile;
    std::string TrueColourFile;
    QByteArray IndexedBytes;
    QByteArray TrueColourBytes;
    // Target of both the plain copy and the imports, with rows packed Side bytes apart.
    std::vector<uint8_t> SubMip = std::vector<uint8_t>(static_cast<size_t>(Side) * Side);
    TProgressBar Progress;
};

// Set by runAll only around the benchmark run; the timed functions dereference it without a check.
TEditingFixture* Fixture = nullptr;

void benchCopy(benchmark::State& State) {
    std::vector<uint8_t> Source(Fixture->SubMip.size(), 7);
    for ([[maybe_unused]] auto Iteration : State) {
        std::memcpy(Fixture->SubMip.data(), Source.data(), Source.size());
        // Nothing reads the copied bytes, so without this and the clobber the compiler could drop
        // the memcpy.
        benchmark::DoNotOptimize(Fixture->SubMip.data());
        benchmark::ClobberMemory();
    }
}

void benchSampleColors(benchmark::State& State) {
    for ([[maybe_unused]] auto Iteration : State)
        benchmark::DoNotOptimize(SampleSubMipColors(Fixture->Colors, Fixture->Progress));
}

void benchSampleCommand(benchmark::State& State) {
    for ([[maybe_unused]] auto Iteration : State)
        Fixture->Window->SampleSubMips();
}

void benchExport(benchmark::State& State) {
    // From the second save on, the file already exists and is replaced. The name differs from the
    // two files the imports read, so exporting leaves their input alone.
    const std::string Path = Fixture->Folder.PathOf("export.bmp");
    for ([[maybe_unused]] auto Iteration : State)
        TPictureFile::Save(Path, Fixture->Indexed, TPictureFormat::Bmp);
}

void benchImport(benchmark::State& State, const std::string* File) {
    // Load sits inside the loop, so reading and decoding the file count towards the import as well
    // as the conversion to indices.
    for ([[maybe_unused]] auto Iteration : State)
        WritePictureIndices(TPictureFile::Load(*File, TPictureFormat::Bmp), Side, Side, Fixture->SubMip.data(), Side,
                            *Fixture->Palette, {}, Fixture->Progress);
}

void benchDecode(benchmark::State& State, const QByteArray* Bytes) {
    for ([[maybe_unused]] auto Iteration : State)
        benchmark::DoNotOptimize(TBitmapFile::Decode(*Bytes));
}

void benchQtDecode(benchmark::State& State, const QByteArray* Bytes) {
    // Naming the format spares Qt from probing the bytes for it, so the reader itself is what gets
    // timed.
    for ([[maybe_unused]] auto Iteration : State)
        benchmark::DoNotOptimize(QImage::fromData(*Bytes, "bmp"));
}

void prepare(TEditingFixture& Editing) {
    const std::string Map = Editing.Folder.Write("big.bsp", BuildMap({{"big", Side, Side}}).Image);
    Editing.Window = std::make_unique<TfVornic>();
    openMapInWindow(*Editing.Window, Map);
    Editing.Indexed = QImage(Side, Side, QImage::Format_Indexed8);
    Editing.Indexed.setColorTable(Editing.Palette->Colors());
    // The stride is the picture's own, because QImage pads each row to a multiple of 4 bytes. At
    // 1024 wide it equals Side, but 1022 pixels would also take 1024 bytes.
    WritePictureIndices(Editing.Colors, Side, Side, Editing.Indexed.bits(),
                        static_cast<int32_t>(Editing.Indexed.bytesPerLine()), *Editing.Palette, {}, Editing.Progress);
    Editing.IndexedFile = Editing.Folder.PathOf("indexed.bmp");
    TPictureFile::Save(Editing.IndexedFile, Editing.Indexed, TPictureFormat::Bmp);
    Editing.TrueColourFile = Editing.Folder.PathOf("truecolour.bmp");
    TPictureFile::Save(Editing.TrueColourFile, Editing.Colors, TPictureFormat::Bmp);
    // The same two pictures again, encoded in memory, so the decoding benchmarks touch no file.
    Editing.IndexedBytes = TBitmapFile::Encode(Editing.Indexed);
    Editing.TrueColourBytes = TBitmapFile::Encode(Editing.Colors);
}

void registerAll(TEditingFixture& Editing) {
    // Arguments are stored by value, so the pointers passed below are copied but not what they
    // point to: Editing must stay in place until the run ends. Real time makes waiting for the
    // disk and work on other threads count, which the main thread's CPU time would miss.
    const auto Register = [](const char* Name, auto Function, auto... Arguments) {
        benchmark::RegisterBenchmark(Name, Function, Arguments...)->UseRealTime()->Unit(benchmark::kMillisecond);
    };
    Register("Memcpy", benchCopy);
    Register("SampleColors", benchSampleColors);
    Register("SampleCommand", benchSampleCommand);
    Register("ExportBmp", benchExport);
    Register("ImportIndexedBmp", benchImport, &Editing.IndexedFile);
    Register("ImportTrueColourBmp", benchImport, &Editing.TrueColourFile);
    Register("DecodeIndexedBmp", benchDecode, &Editing.IndexedBytes);
    Register("QtDecodeIndexedBmp", benchQtDecode, &Editing.IndexedBytes);
    Register("DecodeTrueColourBmp", benchDecode, &Editing.TrueColourBytes);
    Register("QtDecodeTrueColourBmp", benchQtDecode, &Editing.TrueColourBytes);
}

void printDecodingRatios(const TTimingReporter& Timings) {
    std::printf("\nDecoding a %d x %d BMP file from memory, ours against Qt's reader (real time)\n", Side, Side);
    std::printf("%-22s %12s %12s %14s\n", "file", "ours ms", "Qt ms", "ratio to Qt");
    // Each kind yields both names, so "IndexedBmp" pairs DecodeIndexedBmp with QtDecodeIndexedBmp.
    // A row needs both timings, since a filter on the command line may leave one out. A ratio
    // below 1 means our decoder is faster: 2 ms against 4 ms prints 0.50.
    for (const char* Kind : {"IndexedBmp", "TrueColourBmp"}) {
        const std::string Ours = std::string("Decode") + Kind;
        const std::string Theirs = std::string("QtDecode") + Kind;
        if (Timings.Has(Ours) && Timings.Has(Theirs))
            std::printf("%-22s %12.3f %12.3f %14.2f\n", Kind, Timings.SecondsOf(Ours) * 1e3,
                        Timings.SecondsOf(Theirs) * 1e3, Timings.SecondsOf(Ours) / Timings.SecondsOf(Theirs));
    }
}

void printRatios(const TTimingReporter& Timings) {
    printDecodingRatios(Timings);
    // The decoding table above needs no copy timing, so it is printed even when Memcpy was
    // filtered out; the ratios below cannot be.
    if (!Timings.Has("Memcpy"))
        return;
    const double Copy = Timings.SecondsOf("Memcpy");
    std::printf("\nEditing a %d x %d texture against one memcpy of its %d bytes (%.3f ms, real time)\n", Side, Side,
                Side * Side, Copy * 1e3);
    std::printf("%-22s %12s %12s %14s\n", "command", "ms", "ns/texel", "ratio to copy");
    // Timings are in seconds. A command of 1 ms comes to 0.95 ns per texel over 1,048,576 texels,
    // and against a copy of 0.05 ms its ratio is 20.0.
    for (const std::string& Name : Judged)
        if (Timings.Has(Name))
            std::printf("%-22s %12.3f %12.2f %14.1f\n", Name.c_str(), Timings.SecondsOf(Name) * 1e3,
                        Timings.SecondsOf(Name) * 1e9 / (static_cast<double>(Side) * Side),
                        Timings.SecondsOf(Name) / Copy);
}

int runAll(int ArgumentCount, char** Arguments) {
    // Takes out the flags the library knows; whatever is left is reported as an error before the
    // costly preparation starts.
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    // Holds a window and a progress bar, which are widgets, so it can only be built once the
    // application object exists. Being local here, it is also destroyed before that object.
    TEditingFixture Editing;
    prepare(Editing);
    // Comes after prepare, so the timed functions see a filled fixture, and before the run that
    // calls them.
    Fixture = &Editing;
    registerAll(Editing);
    RunAndPrintTable(printRatios);
    Fixture = nullptr;
    return 0;
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    // runAll goes through runWindowBench because the application object and the temporary settings
    // must be in place before the fixture opens its window.
    return runWindowBench(ArgumentCount, Arguments, "gralith_bench_editing", runAll);
}
