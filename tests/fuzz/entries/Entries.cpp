#include "tests/fuzz/entries/Entries.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "analytics/DynamicLinksListener.h"
#include "analytics/FirebaseListener.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/String.h"
#include "core/kqhelper/Zip.h"
#include "data/Profile.h"
#include "data/RunActivity.h"
#include "data/User.h"
#include "engine/Files.h"
#include "engine/Stage.h"
#include "engine/media/AnimationAsset.h"
#include "engine/media/AnimationObject.h"
#include "engine/widgets/LayoutFile.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/GameSetup.h"
#include "platform/Camera.h"
#include "platform/KQQRScanHelper.h"
#include "platform/Platform.h"
#include "platform/QrReader.h"
#include "qr/KQQRMain.h"
#include "qr/KQQRScan.h"
#include "qr/WorksheetLinks.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/ActivityData.h"
#include "quiz/content/model/Question.h"
#include "server/Secrets.h"
#include "server/api/Apis.h"
#include "services/account/LoadUpdate.h"
#include "services/account/Login.h"
#include "services/account/PasswordRequests.h"
#include "services/account/ProfileRequests.h"
#include "services/content/AppInfo.h"
#include "services/content/LessonDetails.h"
#include "services/content/LoadCommon.h"
#include "services/content/Requests.h"
#include "tests/fuzz/entries/Environment.h"
#include "tests/server/SmallCourse.h"
#include "tests/server/TreeHost.h"
#include "tools/play/Player.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

/// A completion of any request that only says that it came.
auto reported(engine::Callback done) {
    return [done = std::move(done)](auto&&...) { done(); };
}

void require(bool condition, const char* broken) {
    if (condition) return;
    fmt::print(stderr, "fuzz: {}\n", broken);
    std::abort();
}

/// Whether the folder holds nothing but the archive, the target folder, its parents and what lies in it.
bool onlyWithin(const fs::path& folder, const fs::path& target, const fs::path& archive) {
    const auto startsWith = [](const fs::path& path, const fs::path& start) {
        return std::ranges::mismatch(start, path).in1 == start.end();
    };
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& path = entry.path();
        if (path != archive && !startsWith(target, path) && !startsWith(path, target)) return false;
    }
    return true;
}

void zipArchive(std::string_view input) {
    Environment& environment = Environment::get();
    environment.clearFiles();
    // The target lies two folders down, so that an entry that climbs out lands in the files folder.
    const fs::path files = environment.files();
    const fs::path archive = files / "archive.zip";
    const fs::path target = files / "a" / "b";
    engine::files::write(archive.string(), input);
    kqhelper::utils::unzip(archive.string(), target.string(), {.bytes = 16 << 20, .entries = 2000});
    require(onlyWithin(files, target, archive), "an entry was written outside the target folder");
    kqhelper::utils::unzipJson(input, 16 << 20);
}

void contentReplies(std::string_view input) {
    Environment& environment = Environment::get();
    const engine::Owner owner;
    environment.setReply(std::string(input));
    environment.awaitReplies({
        [&](auto done) { kq::api::Register::call(owner, reported(done)); },
        [&](auto done) { kq::api::AppInfo::call(owner, reported(done)); },
        [&](auto done) { kq::api::LessonDetails::call(owner, 7, reported(done)); },
        [&](auto done) { kq::api::Refresh::call(owner, reported(done)); },
        [&](auto done) { kq::api::Restore::call(owner, reported(done)); },
        [&](auto done) { kq::api::LoadCommon::call(owner, reported(done), {}); },
        [&](auto done) { kq::api::KQAPIVerifyViral::call(owner, "0912345678", reported(done)); },
    });
}

void accountReplies(std::string_view input) {
    Environment& environment = Environment::get();
    const engine::Owner owner;
    const ap::api::Login::Credentials email{
        .type = ap::api::Login::LoginType::EMAIL, .email = "a@example.com", .password = "password"};
    environment.setReply(std::string(input));
    environment.awaitReplies({
        [&](auto done) { ap::api::Login::call(owner, {}, reported(done)); },
        [&](auto done) { ap::api::Login::callV3(owner, email, reported(done)); },
        [&](auto done) { ap::api::APRegisterAPI::call(owner, email, reported(done)); },
        [&](auto done) { ap::api::VerifyOpt::call(owner, "1234", reported(done)); },
        [&](auto done) { ap::api::ProfilesList::call(owner, reported(done)); },
        [&](auto done) { ap::api::CreateProfile::call(owner, {.name = "Ben"}, false, reported(done)); },
        [&](auto done) { ap::api::LoadUpdate::call(owner, reported(done)); },
    });
}

/// Plays the activity in the folder for a few seconds, as the lesson player would.
void playFor(play::Session& app, const std::string& folder, const std::string& type) {
    std::optional<play::CourseEntry> entry;
    try {
        entry = play::entryInFolder(folder, type);
    } catch (const std::invalid_argument&) {
        return;
    }
    if (play::startActivity(app, *entry)) app.wait(3);
    app.clearStage();
}

/// A type's name on the first line, then config.json, question.json and icons.json of one activity: read as the
/// quizzes and the games read them, and played for a moment in the lesson player when the type is known.
void activityFiles(std::string_view input) {
    Environment& environment = Environment::get();
    play::Session& app = environment.app();
    environment.clearFiles();
    const std::string folder = environment.files();
    const std::string_view type = input.substr(0, input.find('\n'));
    const auto parts = splitFiles(input.substr(std::min(type.size() + 1, input.size())), 3);
    engine::files::write(folder + "config.json", parts[0]);
    engine::files::write(folder + "question.json", parts[1]);
    engine::files::write(folder + "icons.json", parts[2]);
    playFor(app, folder, std::string(type));
    try {
        const commongames::GameSetup game = commongames::GameSetup::fromFolder(folder);
        game.needItems(game.config["data"]["items"], 0);
    } catch (const std::exception&) {
        // A game that cannot be set up is skipped, as the lesson skips it.
    }
    try {
        math::question::Parse::parseQuestion(folder, "", false, 1);
        math::question::Parse::parseQuestionWithLoops(folder, "", {1, 2});
    } catch (const math::SetupError&) {
        // A question that names a file outside the folder fails the quiz's set-up, which the lesson skips.
    }
    try {
        kqdata::ActivityData data(folder, "none");
        data.getImages(2);
        data.getImages(2, "color", kqdata::White::With);
        data.getImages({1, 1}, "kind");
        data.getImagesFilter({1, 2}, "color", "id");
    } catch (const std::exception&) {
        // So is a quiz whose pictures cannot meet its requests.
    }
}

/// The same with the screens in Vietnamese, in which the question files and icon lists are read for their Vietnamese.
void activityFilesInVietnamese(std::string_view input) {
    Environment::get().app();
    kqhelper::language::setDisplayLangId(kqhelper::language::Vietnamese);
    activityFiles(input);
    kqhelper::language::setDisplayLangId(kqhelper::language::English);
}

/// Leaves the worksheet reader as it was before an entry: no camera, nothing read.
void forgetWorksheets() {
    KQQRScanHelper& reader = *KQQRScanHelper::getInstance();
    reader.stopScan();
    platform::services().camera = platform::Services().camera;
    reader.cleanQRLink();
    reader.cleanDeepLink();
    reader.cleanReadedDeepLink();
}

/// A picture of the camera: its width in the first two bytes, the low one first, then its grey pixels a row at a time
/// from the top. The scan screen of the whole app reads it for a code, and acts on the code that it finds.
void cameraPictures(std::string_view input) {
    if (input.size() < 2) return;
    const int width = std::max(1, (std::uint8_t(input[0]) | std::uint8_t(input[1]) << 8) % 4096);
    const std::string_view pixels = input.substr(2);
    platform::Frame frame{width, int(pixels.size() / std::size_t(width)), {}};
    frame.grey.assign(pixels.begin(), pixels.begin() + std::ptrdiff_t(frame.width) * frame.height);
    play::Session& app = Environment::get().app();
    platform::services().camera = [frame] { return std::make_unique<platform::PictureCamera>(std::vector{frame}); };
    engine::stage::replace(KQQRScan::createScene(""));
    app.wait(2);
    // A code that was read is looked up on the links host, and its page is fetched and opened.
    if (!KQQRScanHelper::getInstance()->getQRLink().empty()) {
        app.waitUntil([&] { return app.find("qr_main_view") != nullptr; }, 20);
    }
    forgetWorksheets();
    app.clearStage();
}

/// The text of a worksheet's code, as the camera reads it, then the links host's reply to its resolution, set apart
/// by a line of "=====": what the scan screen asks of both.
void worksheetCodes(std::string_view input) {
    Environment& environment = Environment::get();
    engine::Driver& driver = environment.driver();
    const auto parts = splitFiles(input, 2);
    const std::string code(parts[0]);
    environment.setReply(std::string(parts[1]));
    platform::QrReader& reader = platform::QrReader::get();
    reader.cleanResolvedLink();
    reader.resolve(code);
    driver.waitUntil([&] { return !reader.resolvedLink().empty(); }, 60);
    const std::string resolved = reader.resolvedLink();
    reader.cleanResolvedLink();
    require(!resolved.empty(), "a resolution never came");
    for (const std::string& link : {code, resolved}) {
        if (!qr::isWorksheetLink(link)) continue;
        qr::isShortLink(link);
        qr::isCover(link);
        qr::isCoverQR(link);
        qr::popupTitleOf(link);
        const int id = qr::activityIdOf(link);
        require(id >= 0, "a page's id is below 0");
        qr::madeUpActivity(id, qr::pageGameId);
    }
}

/// A worksheet page's config.json and icons.json, set apart by a line of "=====": opened as the page of the whole app
/// when its archive has been unpacked, its answer shown.
void worksheetPages(std::string_view input) {
    play::Session& app = Environment::get().app();
    const auto parts = splitFiles(input, 2);
    const kq::db::Activity page = qr::madeUpActivity(99'999'999, qr::pageGameId);
    const std::string folder = kq::db::RunActivity(page).getGamePath();
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::files::write(folder + "config.json", parts[0]);
    engine::files::write(folder + "icons.json", parts[1]);
    qr::pageItemsOf(parts[0]);
    engine::stage::replace(KQQRMain::createScene(page));
    app.wait(1.5f);
    app.tap("btn_answer");
    app.wait(1.5f);
    forgetWorksheets();
    app.clearStage();
    fs::remove_all(folder);
}

/// A link from outside, which reaches the whole app while its main screen is up; and a push message made of its query.
void links(std::string_view input) {
    play::Session& app = Environment::get().app();
    const std::string link(input);
    if (const auto& showMainScreen = kq::analytics::DynamicLinksListener::getInstance()->showMainScreen) {
        showMainScreen(0);
        app.wait(0.5f);
    }
    platform::links().receive(link);
    platform::links().fetch();
    kq::analytics::FirebaseListener push;
    auto data = kqhelper::string::url_query_parse(kqhelper::string::url_parse(link)["query"]);
    push.OnMessage({.data = data, .notification_opened = true});
    data["url"] = link;
    push.OnMessage({.data = data, .notification_opened = true});
    app.wait(2);
    app.clearStage();
}

void backups(std::string_view input) {
    Environment::get().driver();
    const std::string text(input);
    kq::Profile& profiles = *kq::Profile::getInstance();
    profiles.restoreFromBackup(text, false);
    profiles.restoreFromBackup(text, true);
    profiles.restoreFromSingleBackup(text, 5);
    kq::User::restoreFromBackup(text, false);
    kq::User::restoreFromBackup(text, true);
}

void layouts(std::string_view input) {
    engine::Driver& driver = Environment::get().driver();
    engine::files::write(Environment::get().files() + "fuzz.csb", input);
    const auto file = engine::LayoutFile::load("fuzz.csb");
    engine::Node* root = engine::loadLayout("fuzz.csb");
    if (!root) return;
    driver.show(root);
    for (const engine::TimelinePlan& timeline : file->timelines) engine::playTimeline(*root, timeline.name);
    engine::doLayout(*root);
    driver.step(3);
    root->removeFromParent();
}

void animations(std::string_view input) {
    engine::Driver& driver = Environment::get().driver();
    engine::files::write(Environment::get().files() + "fuzz.gaf", input);
    engine::AnimationAsset::purgeCache();
    engine::AnimationObject* animation = engine::AnimationObject::create("fuzz.gaf");
    if (!animation) return;
    driver.show(animation);
    animation->start();
    driver.step(2);
    for (const auto& [name, sequence] : animation->getAsset()->getSequences()) {
        animation->playSequence(name, true);
        driver.step(2);
    }
    animation->removeFromParent();
}

/// The cloud trees, which answer only through the HTTP library: on a loopback port, to which "token-N" is user N.
class TreeRequests {
public:
    void send(std::string method, std::string target, httplib::Headers headers, std::string body) {
        // A stream answers for as long as it is open, on the wall clock.
        if (std::ranges::any_of(headers,
                                [](const auto& each) { return each.second.find("stream") != std::string::npos; }))
            return;
        httplib::Request request;
        request.method = std::move(method);
        request.path = std::move(target);
        request.headers = std::move(headers);
        request.body = std::move(body);
        httplib::Client client = _host.client();
        client.set_read_timeout(10);
        client.send(request);
    }

private:
    TreeHost _host{[](const server::TreeService::Credentials& credentials) -> std::optional<std::int64_t> {
        const std::string& token = credentials.token;
        const bool known =
            token.size() == 7 && token.starts_with("token-") && std::isdigit(static_cast<unsigned char>(token.back()));
        return known ? std::optional<std::int64_t>(token.back() - '0') : std::nullopt;
    }};
};

/// The server's routing, without the sockets: the handlers get the request as the server hands it to them. Only the
/// cloud trees are reached through a socket.
class Routing {
public:
    Routing() { _backend.trees = &_trees; }

    /// "METHOD TARGET", header lines, an empty line, and the body.
    void answer(std::string_view request) {
        const std::size_t headEnd = std::min(request.find("\n\n"), request.size());
        const std::string_view head = request.substr(0, headEnd);
        const std::string_view body = request.substr(std::min(headEnd + 2, request.size()));
        const std::string_view line = head.substr(0, head.find('\n'));
        const std::string_view method = line.substr(0, line.find(' '));
        const std::string_view target = line.substr(std::min(method.size() + 1, line.size()));
        const std::string_view path = target.substr(0, target.find('?'));
        if (path.starts_with("/tree/")) {
            return _treeHost.send(std::string(method), std::string(target), headers(head), std::string(body));
        }
        const auto route = std::ranges::find_if(_routes, [&](const server::Route& each) {
            return each.path == path && (each.method == server::Method::Get) == (method == "GET");
        });
        if (route == _routes.end()) return;

        server::Call call{.token = header(head, "token"), .origin = "http://127.0.0.1"};
        if (const std::size_t query = target.find('?'); query != std::string_view::npos) {
            call.addForm(target.substr(query + 1));
        }
        if (route->method == server::Method::Post) call.addForm(body);
        try {
            _door.answer(*route, std::move(call));
        } catch (const server::Refusal&) {
        } catch (const std::exception&) {
            // The server answers a fault with a 500.
        }
    }

private:
    /// The lines after the first that have the form "Name: value".
    static httplib::Headers headers(std::string_view head) {
        httplib::Headers found;
        for (std::size_t start = head.find('\n'); start < head.size();) {
            const std::size_t end = std::min(head.find('\n', start + 1), head.size());
            const std::string_view line = head.substr(start + 1, end - start - 1);
            if (const std::size_t colon = line.find(": "); colon != std::string_view::npos) {
                found.emplace(line.substr(0, colon), line.substr(colon + 2));
            }
            start = end;
        }
        return found;
    }

    static std::string header(std::string_view head, std::string_view name) {
        const std::string start = fmt::format("\n{}: ", name);
        const std::size_t at = head.find(start);
        if (at == std::string_view::npos) return {};
        const std::string_view rest = head.substr(at + start.size());
        return std::string(rest.substr(0, rest.find('\n')));
    }

    /// The server's data folder, and a content folder with a small course.
    struct Folders : engine::TemporaryFolder {
        Folders() {
            server::secrets::initialize();
            fs::create_directories(data());
            writeSmallCourse(content());
        }
        fs::path data() const { return path() + "data"; }
        fs::path content() const { return path() + "content"; }
    };

    Folders _folders;
    server::Backend _backend{_folders.data(), _folders.content()};
    server::Door _door{_backend, [] { return std::int64_t{1'800'000'000}; }};
    server::TreeService _trees{
        _folders.data() / "trees.sqlite",
        [this](const server::TreeService::Credentials& credentials) { return _door.userOf(credentials); }};
    server::Routes _routes = server::allRoutes();
    TreeRequests _treeHost;
};

void serverRequests(std::string_view input) {
    static Routing routing;
    routing.answer(input);
}

constexpr Entry kEntries[]{
    {"zip", zipArchive},
    {"content-replies", contentReplies},
    {"account-replies", accountReplies},
    {"activity", activityFiles},
    {"links", links},
    {"backup", backups},
    {"layout", layouts},
    {"animation", animations},
    {"server-requests", serverRequests},
    {"activity-vi", activityFilesInVietnamese},
    {"camera-picture", cameraPictures},
    {"worksheet-code", worksheetCodes},
    {"worksheet-page", worksheetPages},
};

}  // namespace

std::span<const Entry> entries() {
    return kEntries;
}

const Entry* findEntry(std::string_view name) {
    const auto found =
        std::ranges::find(kEntries, name, [](const Entry& entry) { return std::string_view(entry.name); });
    return found == std::end(kEntries) ? nullptr : found;
}

std::vector<std::string_view> splitFiles(std::string_view input, std::size_t count) {
    constexpr std::string_view separator = "\n=====\n";
    std::vector<std::string_view> files;
    while (files.size() + 1 < count) {
        const std::size_t end = std::min(input.find(separator), input.size());
        files.push_back(input.substr(0, end));
        input.remove_prefix(std::min(end + separator.size(), input.size()));
    }
    files.push_back(input);
    return files;
}

}  // namespace fuzz
