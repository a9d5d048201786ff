// A fresh directory under /tmp for one test, removed with everything in it
// afterwards; the process works inside it while the test runs.
#pragma once

#include "platform/dos_files.h"
#include "platform/temp_names.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class ScratchDirectory {
  public:
    ScratchDirectory()
    {
        char pattern[] = "/tmp/tavlo-test-XXXXXX";
        path_ = mkdtemp(pattern);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        RefreshCurrentDirectory();
    }
    ~ScratchDirectory()
    {
        std::filesystem::current_path(previous_);
        RefreshCurrentDirectory();
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_))
            if (!entry.is_symlink() && entry.is_directory())
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all);
        std::filesystem::remove_all(path_);
    }
    // The path of `name` inside the directory.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::filesystem::path previous_;
};

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] auto written = write(fd, bytes.data(), bytes.size());
        close(fd);
    }
}

inline std::string ReadFile(const std::string& path)
{
    std::string bytes;
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    char chunk[4096];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, size_t(got));
    close(fd);
    return bytes;
}

inline bool RunningAsRoot()
{
    return geteuid() == 0;
}

// Runs the rest of a test as an ordinary user when the tests run as root,
// so that permission checks bite.
class OrdinaryUser {
  public:
    OrdinaryUser()
    {
        if (geteuid() == 0)
            changed_ = seteuid(65534) == 0;
    }
    ~OrdinaryUser()
    {
        if (changed_ && seteuid(0) != 0)
            std::abort();
    }

  private:
    bool changed_ = false;
};

// The first temporary name this run gives a save or a rescue of `path`.
inline std::string TempFileOf(const std::string& path)
{
    char name[PATH_MAX];
    return TempNameFor(path.c_str(), 0, name, sizeof name) ? name : "<too long>";
}
