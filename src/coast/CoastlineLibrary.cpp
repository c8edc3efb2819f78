/*
 * Reads each resolution's shoreline file lazily and hands it out. Loaded reads a file under its
 * slot's once flag, at most once per resolution even across threads, and keeps the coastline or
 * the fault. At, Nearest and Fault all go through Loaded, so asking for a fault reads the file
 * first.
 */
#include "coast/CoastlineLibrary.h"

#include <cstdlib>
#include <filesystem>

namespace kavinor {

CoastlineLibrary::CoastlineLibrary(std::string directory) : directory_(std::move(directory)) {}

std::string CoastlineLibrary::ConfiguredDirectory()
{
    const char* named = std::getenv(kCoastlineDirectoryVariable);
    // An unset variable and an empty one both fall back to the installed directory.
    return named && *named ? std::string(named) : std::string(kInstalledCoastlineDirectory);
}

std::shared_ptr<const CoastlineLibrary> CoastlineLibrary::Configured()
{
    // Built once, on the first call; later changes to the variable are not seen.
    static const auto library = std::make_shared<const CoastlineLibrary>(ConfiguredDirectory());
    return library;
}

const CoastlineLibrary::Slot& CoastlineLibrary::Loaded(CoastResolution resolution) const
{
    Slot& slot = slots_[static_cast<std::size_t>(resolution)];
    std::call_once(slot.once, [&] {
        const std::filesystem::path path = std::filesystem::path(directory_) / CoastResolutionFileName(resolution);
        std::error_code error;
        // With an error code this does not throw, so a missing path or a directory records the "no
        // file" fault.
        if (!std::filesystem::is_regular_file(path, error))
            slot.loaded = {nullptr, "no file " + path.string()};
        else
            slot.loaded = Coastline::Load(path.string(), resolution);
    });
    return slot;
}

std::shared_ptr<const Coastline> CoastlineLibrary::At(CoastResolution resolution) const
{
    return Loaded(resolution).loaded.coastline;
}

std::shared_ptr<const Coastline> CoastlineLibrary::Nearest(CoastResolution resolution) const
{
    const int asked = static_cast<int>(resolution);
    // Asked for Low, this tries Low, then Crude, then Intermediate.
    for (int r = asked; r >= 0; --r)
        if (auto coast = At(static_cast<CoastResolution>(r))) return coast;
    for (int r = asked + 1; r <= static_cast<int>(CoastResolution::Intermediate); ++r)
        if (auto coast = At(static_cast<CoastResolution>(r))) return coast;
    return nullptr;
}

std::string CoastlineLibrary::Fault(CoastResolution resolution) const
{
    return Loaded(resolution).loaded.fault;
}

}  // namespace kavinor
