#pragma once
// The shoreline at its three resolutions, as GSHHG's files lie in a directory: Debian's
// /usr/share/gmt-gshhg (package gmt-gshhg-low), or the directory KAVINOR_COASTLINE_DIR names.
// Each file is read the first time it is asked for, once, whichever thread asks; a file that is
// absent or unreadable leaves its resolution without data, and the rest goes on without it.

#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "coast/Coastline.h"

namespace kavinor {

inline constexpr const char* kCoastlineDirectoryVariable = "KAVINOR_COASTLINE_DIR";
inline constexpr const char* kInstalledCoastlineDirectory = "/usr/share/gmt-gshhg";

class CoastlineLibrary {
public:
    explicit CoastlineLibrary(std::string directory);

    // The directory KAVINOR_COASTLINE_DIR names, else the installed one.
    static std::string ConfiguredDirectory();
    // The library of the configured directory, one for the whole program.
    static std::shared_ptr<const CoastlineLibrary> Configured();

    const std::string& Directory() const { return directory_; }

    // The shoreline at a resolution; none when its file is absent or unreadable.
    std::shared_ptr<const Coastline> At(CoastResolution resolution) const;
    // The finest shoreline there is no finer than the one asked for, else the coarsest finer one;
    // none when there is no file at all.
    std::shared_ptr<const Coastline> Nearest(CoastResolution resolution) const;
    // Why a resolution has no data, its file read first if it was not; empty when it has.
    std::string Fault(CoastResolution resolution) const;

private:
    struct Slot {
        std::once_flag once;
        Coastline::Loaded loaded;
    };
    const Slot& Loaded(CoastResolution resolution) const;

    std::string directory_;
    mutable std::array<Slot, 3> slots_;
};

}  // namespace kavinor
