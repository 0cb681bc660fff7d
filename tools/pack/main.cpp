/*
 * Reads the command line, packs the project once and turns the outcome into an exit code. Both
 * subcommands share that one pack() call: "voices" only sets fields of the project beforehand,
 * while "preview" draws from the packed data afterwards. The result is 0 on success, 2 for a
 * faulty command line and 1 when the work itself fails.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "tools/pack/Files.h"
#include "tools/pack/Preview.h"
#include "tools/pack/Project.h"

int main(int argc, char** argv) {
    // The link names the running program whatever the working folder is, so the defaults do not
    // depend on where it is started: /work/build/zumbo-pack gives /work as the root and
    // /work/build as the build folder.
    const auto programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    pack::Project project{programFolder.parent_path(), programFolder};
    CLI::App program("Turns assets/ and content/ into what the app and the server read.", "zumbo-pack");
    program.set_version_flag("--version", ZUMBO_VERSION);
    program.add_option("--source", project.root, "The folder that holds assets/ and content/")
        ->check(CLI::ExistingDirectory);
    program.add_option("--build", project.build, "The folder that gets data/ and content/ (default: this program's)");
    program.add_option("--cache", project.cache, "Where made files are kept (default: pack-cache/ in that folder)")
        ->envname("ZUMBO_PACK_CACHE");
    program.add_option("--jobs", project.threads, "How many threads work (default: one a core)")
        ->envname("ZUMBO_PACK_JOBS")
        ->check(CLI::PositiveNumber);

    pack::Preview preview;
    std::string previewFile;
    CLI::App& command = *program.add_subcommand("preview", "Packs, and then draws the result into a PNG");
    command.add_option("name", preview.names, "A layout, an animation, or how the paths of pictures begin")->required();
    command.add_option("--out", previewFile, "The PNG file")->required();
    command.add_option("--window", preview.window, "WxH (default: 1024x768)")
        ->delimiter('x')
        ->check(CLI::Range(64, 4096));
    command.add_option("--lang", preview.language, "The language of the texts")->check(CLI::IsMember({"en", "vi"}));

    CLI::App& listing = *program.add_subcommand("voices", "Packs, and then writes every voice once, with a list");
    listing.add_option("--out", project.voices, "The folder")->required();
    listing.add_flag("--raw", project.rawVoices, "Also the speech program's own WAV of each English voice, in raw/");

    try {
        program.parse(argc, argv);
        // Has to wait until parsing is done, since --build may have moved the folder that this
        // default lies in.
        if (project.cache.empty()) project.cache = project.build / "pack-cache";
        if (const int made = project.pack()) fmt::print("zumbo-pack: made {} files\n", made);
        if (command) pack::writeFile(previewFile, preview.draw(project.build / "data"));
        return 0;
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help and --version, with exit code 0; exit() then prints their
        // text.
        if (error.get_exit_code() == 0) return program.exit(error);
        fmt::print(stderr, "zumbo-pack: {}\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
