// gralith_bench_decode DIR JOBS: reads and decodes every PNG file of DIR on JOBS threads, the way
// replace takes its pictures in (the same load on the same threads), and nothing more: the
// baseline bench/cli-peers holds replace against. Prints how many pictures it decoded.

#include "cli/RunInParallel.h"
#include "imaging/PictureFile.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> PngFilesIn(const std::string& Folder) {
    std::vector<std::string> Files;
    for (const auto& Item : std::filesystem::directory_iterator(Folder))
        if (Item.path().extension() == ".png")
            Files.push_back(Item.path().string());
    return Files;
}

void Decode(const std::string& Path, std::atomic<long>& Pixels) {
    const QImage Picture = TPictureFile::Load(Path, TPictureFormat::Png);
    Pixels += static_cast<long>(Picture.width()) * Picture.height();
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    if (ArgumentCount != 3) {
        std::fprintf(stderr, "usage: %s DIR JOBS\n", Arguments[0]);
        return 2;
    }
    try {
        QCoreApplication::setLibraryPaths({});
        const std::vector<std::string> Files = PngFilesIn(Arguments[1]);
        const auto Jobs = static_cast<unsigned>(std::stoul(Arguments[2]));
        std::atomic<long> Pixels{0};
        RunInParallel(
            Files.size(), Jobs, [&](size_t Index) { Decode(Files[Index], Pixels); }, TCallingThread::OnlyWaits);
        std::printf("%zu pictures, %ld pixels\n", Files.size(), Pixels.load());
        return 0;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "%s: %s\n", Arguments[0], Error.what());
        return 1;
    }
}
