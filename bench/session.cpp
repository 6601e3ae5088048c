// The whole bundled session that `make play` plays, launch to its last step, as the `skyreave` program
// runs it (a fresh save folder each time, the output kept in memory): the wall time of one session.
// The menu session of `make play-menu` too, from its prepared player.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "host/SkyreaveCommand.h"

namespace {

std::string makeSaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyreave-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? made : "";
}

void playSession(benchmark::State& state, const std::vector<std::string>& extra) {
    engine::Log::setSink([](const std::string&) {});
    const std::string resources = engine::FileUtils::bundledResourceRoot();
    for (auto _ : state) {
        const std::string folder = makeSaveFolder();
        std::vector<std::string> args{"--save", folder + "/save"};
        for (const std::string& arg : extra)
            args.push_back(arg.rfind("scripts/", 0) == 0 ? resources + "/" + arg : arg);
        std::ostringstream out, err;
        if (host::SkyreaveCommand::run(args, out, err) != 0) state.SkipWithError("the session failed");
        state.PauseTiming();
        engine::AutoreleasePool::getInstance()->clear();
        engine::ResetRegistry::resetAll();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        state.ResumeTiming();
    }
}

void BM_BundledSession(benchmark::State& state) { playSession(state, {}); }

void BM_MenuSession(benchmark::State& state) {
    playSession(state, {"--script", "scripts/menu.txt", "--profile", "scripts/after-basics.plist"});
}

}  // namespace

BENCHMARK(BM_BundledSession)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MenuSession)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
