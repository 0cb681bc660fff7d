#include "tools/pack/sound/Speech.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/pack/Expand.h"
#include "tools/pack/Files.h"

namespace pack {
namespace {

constexpr double voiceLoudness = 0.14;
/// LAME's second best, for the same size: at its usual 7, a recogniser left free took 37% of the words of 200 lines
/// wrong, at 2 29%, against 26% from the speech program's own output; 0, the slowest, did no better.
constexpr int voiceQuality = 2;
/// A little slower than grown-ups talk.
constexpr double childPace = 0.92;

/// A running program whose standard input and output are ours.
class Process {
public:
    explicit Process(std::vector<std::string> arguments) : _name(arguments.front()) {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends)) throw std::runtime_error("cannot start " + _name);
        std::vector<char*> pointers;
        for (std::string& argument : arguments) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        const int failure = posix_spawnp(&_id, pointers[0], &actions, nullptr, pointers.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        _socket = ends[0];
        if (failure) {
            close(_socket);
            throw std::runtime_error("cannot start " + _name + "; scripts/setup installs it");
        }
    }

    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    ~Process() {
        close(_socket);
        waitpid(_id, nullptr, 0);
    }

    void write(std::string_view text) {
        if (send(_socket, text.data(), text.size(), MSG_NOSIGNAL) != std::ssize(text)) {
            throw std::runtime_error(_name + " has stopped");
        }
    }

    /// Reads until the output ends with `mark`. An empty mark ends the input, and reads all the output.
    std::string readUntil(std::string_view mark) {
        if (mark.empty()) shutdown(_socket, SHUT_WR);
        std::string output;
        std::array<char, 16384> buffer;
        while (mark.empty() || !output.ends_with(mark)) {
            const ssize_t count = read(_socket, buffer.data(), buffer.size());
            if (count == 0 && mark.empty()) break;
            if (count <= 0) throw std::runtime_error(_name + " has stopped");
            output.append(buffer.data(), count);
        }
        return output;
    }

private:
    std::string _name;
    pid_t _id = 0;
    int _socket = -1;
};

/// The text as a Scheme string, in the ASCII that Festival reads.
std::string schemeString(std::string text) {
    constexpr std::pair<std::string_view, std::string_view> plain[] = {
        {"’", "'"}, {"…", "..."}, {"×", " times "}, {"÷", " divided by "}, {"−", " minus "}, {"é", "e"}};
    for (const auto& [from, to] : plain) {
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from))
            text.replace(at, from.size(), to);
    }
    std::ranges::replace_if(
        text, [](unsigned char c) { return c < ' ' || c > '~' || c == '"' || c == '\\'; }, ' ');
    return '"' + text + '"';
}

/// Festival takes several lines' time to start, so each thread keeps one running.
class Festival {
public:
    Festival() { _process.write("(voice_cmu_us_slt_arctic_hts) (set! usual_params hts_engine_params)\n"); }

    Bytes speak(const Speech& line) {
        std::string words = line.words, entry;
        if (!line.phones.empty()) {
            words = "zq" + line.phones;
            std::ranges::replace(words, ' ', 'q');
            entry = fmt::format("(lex.add.entry '(\"{}\" nil ((({}) 1))))", words, line.phones);
        }
        const TemporaryFile wave;
        _process.write(fmt::format(
            "(unwind-protect (begin {} (set! hts_engine_params (append usual_params '((\"-r\" {:.3f}))))"
            " (utt.save.wave (utt.synth (Utterance Text {})) {} 'riff)) nil)\n(format t \"spoken\\n\") (fflush nil)\n",
            entry, childPace * line.speed / line.pitch, schemeString(words), schemeString(wave.path())));
        _process.readUntil("spoken\n");
        return readFile(wave.path());
    }

private:
    Process _process{{"festival", "--heap", "1000000", "--pipe"}};
};

Bytes speakEnglish(const Speech& line) {
    thread_local Festival festival;
    return festival.speak(line);
}

Bytes speakVietnamese(const Speech& line) {
    constexpr double wordsAMinute = 150;
    Process espeak({"espeak-ng", "-v", "vi+f3", "-b", "1", "--stdin", "--stdout", "-s",
                    fmt::format("{:.0f}", wordsAMinute * line.speed / line.pitch)});
    espeak.write(line.words + "\n");
    return espeak.readUntil("");
}

/// The speech program's WAV.
Bytes said(const Speech& line) {
    return line.vietnamese ? speakVietnamese(line) : speakEnglish(line);
}

/// Trimmed, and at the loudness of all voices, at `rate`.
Clip voiced(const Speech& line, const Bytes& wav, int rate) {
    Clip clip = decodeWav(wav, line.pitch, rate);
    // A tenth of a second of the speech program's own silence on either side, so that a soft start or a fading end
    // ("How many in all?") is heard whole: trimmed tighter, a recogniser took far more of the words wrong.
    trimSilence(clip, 0.1, rate);
    setLoudness(clip, voiceLoudness, rate);
    return clip;
}

}  // namespace

Speech::Speech(const Json& source) : origin(source.origin()) {
    if (source.has("phones")) {
        phones = source["phones"].string();
        if (phones.find_first_not_of("abcdefghijklmnopqrstuvwxyz ") != std::string::npos) {
            source.fail("phones are lower-case letters with spaces between, such as \"k ae t\"");
        }
    } else {
        words = (source.isObject() ? source.at("say") : source).text();
    }
    const std::string language = source["language"].string("en");
    if (language != "en" && language != "vi") source["language"].fail("the language is \"en\" or \"vi\"");
    vietnamese = language == "vi";
    pitch = source["pitch"].number(1);
    speed = source["speed"].number(1);
    if (std::min(pitch, speed) < 0.25 || std::max(pitch, speed) > 4) source.fail("pitch and speed are from 0.25 to 4");
    if (split(words + phones, ' ').empty()) source.fail("there is nothing to say");
    // Alone, it is the letter's name and not the article.
    if (!vietnamese && (words == "a" || words == "A")) phones = "ey";
}

Clip Speech::speak() const {
    return voiced(*this, said(*this), sampleRate);
}

std::string Speech::recipe() const {
    return fmt::format("{} {} {} {}/{}", vietnamese, pitch, speed, phones, words);
}

Product Speech::mp3() const {
    return {"voice 3 " + recipe(), origin, [line = *this](const std::vector<Bytes>&) {
                // At the speech program's own rate, which only a change of pitch resamples: a higher rate holds
                // nothing more of the voice, and each resampling costs a listener. The app brings it to the sound
                // card's rate as it plays.
                const Bytes wav = said(line);
                const int rate = rateOf(wav);
                return encodeMp3(voiced(line, wav, rate), rate, voiceQuality);
            }};
}

Product Speech::wav() const {
    return {"said 1 " + recipe(), origin, [line = *this](const std::vector<Bytes>&) { return said(line); }};
}

}  // namespace pack
