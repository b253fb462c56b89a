// What finding the nearest palette entry costs per pixel: the nearest-colour table against a plain
// scan of all 256 entries of the game palette, on the same pixels in the same process, so their
// ratio means something on a shared machine. Two pictures of 1024 x 1024: one like a photo (smooth
// gradients with noise, so neighbouring pixels fall in the same or nearby cells) and one of
// uniformly random colours, which leaves the caches little to reuse. The table's build is timed as
// well, since a conversion pays it once per palette.

#include "bench/TimingReporter.h"
#include "imaging/GamePalette.h"
#include "imaging/NearestColorTable.h"

#include <QRgb>
#include <QVector>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int32_t PictureSide = 1024;
constexpr double LookupTargetNanoseconds = 10.0;
constexpr double BuildTargetMilliseconds = 5.0;
const std::vector<std::string> PictureNames = {"photo", "random"};
// Pictures to convert look like photos; random colours only show the worst case.
const std::string JudgedPicture = "photo";

using TPixels = std::vector<QRgb>;

QVector<QRgb> gamePaletteColors() {
    QVector<QRgb> Colors;
    for (const TRgb& Entry : GamePalette())
        Colors.push_back(qRgb(Entry.Red, Entry.Green, Entry.Blue));
    return Colors;
}

int32_t clampChannel(double Value) { return static_cast<int32_t>(std::lround(std::clamp(Value, 0.0, 255.0))); }

// Slow waves across the picture, a soft bright spot and a few values of noise per channel.
TPixels photoLikePixels() {
    std::mt19937 Random(1234);
    std::normal_distribution<double> Noise(0.0, 6.0);
    TPixels Pixels;
    Pixels.reserve(static_cast<size_t>(PictureSide) * PictureSide);
    for (int32_t Y = 0; Y < PictureSide; ++Y)
        for (int32_t X = 0; X < PictureSide; ++X) {
            const double U = X / static_cast<double>(PictureSide);
            const double V = Y / static_cast<double>(PictureSide);
            const double Spot = 90.0 * std::exp(-((U - 0.6) * (U - 0.6) + (V - 0.35) * (V - 0.35)) * 12.0);
            const double Red = 110.0 + 70.0 * std::sin(3.1 * U + 1.7 * V) + Spot + Noise(Random);
            const double Green = 100.0 + 60.0 * std::sin(2.3 * V - 1.1 * U + 0.8) + 0.7 * Spot + Noise(Random);
            const double Blue = 80.0 + 55.0 * std::cos(4.2 * U * V + 0.3) + 0.4 * Spot + Noise(Random);
            Pixels.push_back(qRgb(clampChannel(Red), clampChannel(Green), clampChannel(Blue)));
        }
    return Pixels;
}

TPixels randomPixels() {
    std::mt19937 Random(5678);
    TPixels Pixels(static_cast<size_t>(PictureSide) * PictureSide);
    for (QRgb& Pixel : Pixels)
        Pixel = 0xFF000000U | (Random() & 0x00FFFFFFU);
    return Pixels;
}

TPixels picture(const std::string& Name) { return Name == "photo" ? photoLikePixels() : randomPixels(); }

uint8_t scanNearest(QRgb Pixel) { return NearestPaletteIndex({qRed(Pixel), qGreen(Pixel), qBlue(Pixel)}, PaletteSize); }

// Timing a table that answers wrongly would mean nothing; a sample of the pixels shows it, since the
// scan over all of them would take seconds.
void checkTableMatchesScan(const TNearestColorTable& Table, const TPixels& Pixels, const std::string& Name) {
    constexpr size_t SampleStep = 7;
    for (size_t Index = 0; Index < Pixels.size(); Index += SampleStep)
        if (Table.NearestIndex(Pixels[Index]) != scanNearest(Pixels[Index]))
            throw std::runtime_error("the table and the scan disagree on a pixel of the " + Name + " picture");
}

void benchTable(benchmark::State& State, const TPixels* Pixels) {
    const TNearestColorTable Table(gamePaletteColors());
    std::vector<uint8_t> Indices(Pixels->size());
    for ([[maybe_unused]] auto Iteration : State) {
        for (size_t Index = 0; Index < Pixels->size(); ++Index)
            Indices[Index] = Table.NearestIndex((*Pixels)[Index]);
        benchmark::DoNotOptimize(Indices.data());
        benchmark::ClobberMemory();
    }
}

void benchScan(benchmark::State& State, const TPixels* Pixels) {
    std::vector<uint8_t> Indices(Pixels->size());
    for ([[maybe_unused]] auto Iteration : State) {
        for (size_t Index = 0; Index < Pixels->size(); ++Index)
            Indices[Index] = scanNearest((*Pixels)[Index]);
        benchmark::DoNotOptimize(Indices.data());
        benchmark::ClobberMemory();
    }
}

void benchBuild(benchmark::State& State) {
    const QVector<QRgb> Colors = gamePaletteColors();
    for ([[maybe_unused]] auto Iteration : State) {
        const TNearestColorTable Table(Colors);
        benchmark::DoNotOptimize(&Table);
    }
}

std::string tableName(const std::string& Picture) { return "Table/" + Picture; }
std::string scanName(const std::string& Picture) { return "Scan/" + Picture; }
const std::string BuildName = "Build/game";

void registerPicture(const std::string& Name, const TPixels& Pixels) {
    benchmark::RegisterBenchmark(tableName(Name).c_str(), benchTable, &Pixels)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(scanName(Name).c_str(), benchScan, &Pixels)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

void printLookupRow(const TTimingReporter& Timings, const std::string& Picture) {
    if (!Timings.Has(tableName(Picture)) || !Timings.Has(scanName(Picture)))
        return;
    const double Pixels = static_cast<double>(PictureSide) * PictureSide;
    const double Table = Timings.SecondsOf(tableName(Picture)) * 1e9 / Pixels;
    const double Scan = Timings.SecondsOf(scanName(Picture)) * 1e9 / Pixels;
    const char* Verdict = Picture != JudgedPicture ? "-" : (Table <= LookupTargetNanoseconds ? "yes" : "NO");
    std::printf("%8s %15.2f %14.2f %11.1f  %s\n", Picture.c_str(), Table, Scan, Scan / Table, Verdict);
}

void printTable(const TTimingReporter& Timings) {
    std::printf("\nNearest entry of the game palette per pixel, %d x %d pictures (real time)\n", PictureSide,
                PictureSide);
    std::printf("%8s %15s %14s %11s  %s %.1f ns (%s only)\n", "picture", "table ns/pixel", "scan ns/pixel",
                "scan/table", "table at most", LookupTargetNanoseconds, JudgedPicture.c_str());
    for (const std::string& Picture : PictureNames)
        printLookupRow(Timings, Picture);
    if (!Timings.Has(BuildName))
        return;
    const double Build = Timings.SecondsOf(BuildName) * 1e3;
    std::printf("\nBuilding the table for the game palette: %.3f ms  %s (at most %.1f ms)\n", Build,
                Build <= BuildTargetMilliseconds ? "yes" : "NO", BuildTargetMilliseconds);
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    benchmark::Initialize(&ArgumentCount, Arguments);
    if (benchmark::ReportUnrecognizedArguments(ArgumentCount, Arguments))
        return 1;
    const TNearestColorTable Table(gamePaletteColors());
    std::vector<TPixels> Pictures;
    for (const std::string& Name : PictureNames) {
        Pictures.push_back(picture(Name));
        checkTableMatchesScan(Table, Pictures.back(), Name);
    }
    for (size_t Index = 0; Index < PictureNames.size(); ++Index)
        registerPicture(PictureNames[Index], Pictures[Index]);
    benchmark::RegisterBenchmark(BuildName.c_str(), benchBuild)->UseRealTime()->Unit(benchmark::kMillisecond);
    RunAndPrintTable(printTable);
    return 0;
}
