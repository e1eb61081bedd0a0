#pragma once
// Builds an engine from the command line's options.
#include <memory>
#include <string>

#include "launch/CommandLine.h"
#include "platform/core/Engine.h"

namespace wc {

// The content folder: --content-dir, else the one beside the program, else the source tree's.
std::string find_content_dir(const Options& options);

// The game's engine: its content, data folder, seed and systems.
EngineConfig engine_config(const Options& options, bool headless);
std::unique_ptr<Engine> make_engine(const Options& options, bool headless);

// Settings of the simulated ad networks: content/ads.json, then --ad-settings FILE, then --ad-NAME flags.
// A file that cannot be used is a content error: false, with the file and setting in `error`.
bool configure_ad_networks(Engine& engine, const Options& options, std::string& error);

// A temporary folder that is removed with this object.
class TempDir {
public:
    TempDir() = default;
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& make(const std::string& prefix);

private:
    std::string path_;
};

}  // namespace wc
