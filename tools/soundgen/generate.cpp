#include "composer.hpp"
#include "modfile.hpp"
#include "soundgen.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace glimmo::soundgen {

namespace {

void checkIndex(int index)
{
    if (index < 0 || index >= kTuneCount)
        throw std::out_of_range("tune index " + std::to_string(index) + " is outside 0.." + std::to_string(kTuneCount - 1));
}

void makeFolder(const std::filesystem::path& dir)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir))
        throw std::runtime_error(dir.string() + ": cannot create folder" + (ec ? ": " + ec.message() : std::string()));
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error(path.string() + ": cannot open for writing: " + std::strerror(errno));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error(path.string() + ": write failed");
}

} // namespace

std::string tuneFileName(int index)
{
    checkIndex(index);
    if (index == 0)
        return "qor.tune";
    return "qor.tune" + std::string(index < 10 ? "0" : "") + std::to_string(index);
}

std::vector<std::uint8_t> tuneModule(int index)
{
    checkIndex(index);
    return encodeMod(composeTune(index));
}

void generateAll(const std::filesystem::path& outDir)
{
    const std::filesystem::path wavs = outDir / "wavs";
    const std::filesystem::path music = outDir / "music";
    makeFolder(wavs);
    makeFolder(music);
    for (const std::string& name : effectNames())
        writeFile(wavs / (name + ".wav"), effectWav(name));
    for (int i = 0; i < kTuneCount; ++i)
        writeFile(music / tuneFileName(i), tuneModule(i));
}

} // namespace glimmo::soundgen
