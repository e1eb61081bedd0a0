/*
 * Builds an Engine from parsed Options. make_engine goes through engine_config, which settles the
 * content and data folders, seed and systems, then applies the device overrides and last the ad
 * settings, which need the engine's config and systems. Failures end up as the engine's own error,
 * so callers test the returned engine and not a null pointer.
 */
#include "launch/EngineSetup.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/ads_sdk/MobileAdsSdk.h"
#include "platform/modules/EngineModules.h"
#include "platform/placement_net/PlacementNetwork.h"

namespace wc {

namespace fs = std::filesystem;

std::string find_content_dir(const Options& options) {
    if (!options.content_dir.empty()) return options.content_dir;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Tries each folder from the program's upwards, the root excluded: for /a/build/wildclan
        // that is /a/build/content, then /a/content. Project.json must be there, so an unrelated
        // "content" folder is passed over.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (fs::exists(dir / "content" / "project.json")) return (dir / "content").string();
    }
#ifdef WC_CONTENT_DIR
    return WC_CONTENT_DIR;
#else
    return "content";
#endif
}

bool configure_ad_networks(Engine& engine, const Options& options, std::string& error) {
    AdSettings settings;
    settings.seed = engine.config().seed;
    std::string defaults = engine.config().content_dir + "/ads.json";
    // A missing ads.json is fine; one that exists must load.
    bool ok = !fs::exists(defaults) || settings.load_file(defaults, error);
    if (ok && !options.ad_settings_file.empty()) ok = settings.load_file(options.ad_settings_file, error);
    // Once something has failed the rest is skipped, so `error` keeps the first message.
    for (auto& [name, value] : options.ad_settings)
        if (ok) ok = settings.set(name, value, error);
    if (!ok) return false;
    if (auto* sdk = engine.system<MobileAdsSdk>()) sdk->settings = settings;
    if (auto* net = engine.system<PlacementNetwork>()) net->settings = settings;
    return true;
}

EngineConfig engine_config(const Options& options, bool headless) {
    EngineConfig config;
    config.content_dir = find_content_dir(options);
    config.data_dir = options.data_dir.empty() ? default_data_dir() : options.data_dir;
    config.seed = options.seed.value_or(1);
    config.headless = headless;
    config.verbose = options.verbose;
    config.systems = engine_systems();
    return config;
}

std::unique_ptr<Engine> make_engine(const Options& options, bool headless) {
    auto engine = std::make_unique<Engine>(engine_config(options, headless));
    Device& device = engine->device;
    // Options that were not given leave the device's own defaults alone.
    if (options.platform) parse_platform(*options.platform, device.platform);
    if (options.reachable) device.network_reachable = *options.reachable;
    if (options.quality) device.graphics_quality = *options.quality;
    std::string error;
    // An engine that already failed keeps its first error.
    if (engine->ok() && !configure_ad_networks(*engine, options, error)) engine->set_error(error);
    return engine;
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// Returns an empty path if the first attempt fails. Call it once per object, as only the last path
// is removed.
const std::string& TempDir::make(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so it needs a writable, terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) path_ = buffer.data();
    return path_;
}

}  // namespace wc
