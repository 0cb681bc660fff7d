/*
 * Exercises the store behind install: what it makes again, what it takes from its cache, and what
 * a broken run leaves in the package. The counts are products made, so 0 means that all came from
 * the cache. Steps within a test build on the cache and package left by the steps before.
 */
#include "tests/pack/Workshop.h"

namespace fs = std::filesystem;

namespace pack {
namespace {

TEST_F(Workshop, OnlyWhatChangedIsRemadeAndStaleOutputsGo) {
    const char* before = R"({"pictures": {"a b/frog.png": "frog", "old/cat.png": "cat", "dog.png": "dog"}})";
    // Three pictures at two qualities, hd and hdr, make 6.
    EXPECT_EQ(install(before), 6);
    EXPECT_EQ(install(before), 0);

    const Bytes dog = readFile(package / "hd/dog.png");
    // Only the dog differs, once for each quality, so 2 are made; the frog is reused.
    EXPECT_EQ(install(R"({"pictures": {"a b/frog.png": "frog", "dog.png": {"art": "dog", "grey": true}}})"), 2);
    EXPECT_NE(readFile(package / "hd/dog.png"), dog);
    EXPECT_FALSE(fs::exists(package / "hd/old"));

    fs::remove(package / "hdr/a b/frog.png");
    EXPECT_FALSE(Store::isIntact(package));
    // Nothing is made, though the cat and the coloured dog had left the package: the cache still
    // has them.
    EXPECT_EQ(install(before), 0);
    EXPECT_TRUE(Store::isIntact(package));
    EXPECT_EQ(readFile(package / "hd/dog.png"), dog);
}

TEST_F(Workshop, AFailedRunLeavesNothingThatPassesForFinished) {
    install(R"({"data": {"a.txt": "old"}})");
    // The product holds this by reference, so the same bundle fails now and succeeds once it is
    // cleared.
    bool fails = true;
    Bundle bundle;
    bundle.add("a.txt", Product("flaky", {}, [&](const std::vector<Bytes>&) -> Bytes {
                   if (fails) throw std::runtime_error("interrupted");
                   return "new";
               }));
    EXPECT_THROW(store.install(bundle, package), SourceError);
    EXPECT_EQ(readFile(package / "a.txt"), "old");

    // This one fails halfway through the folder: "b" cannot be a file and a folder.
    fails = false;
    Bundle clashing = bundle;
    clashing.add("b", Product::of("file"));
    clashing.add("b/c", Product::of("file"));
    EXPECT_ANY_THROW(store.install(clashing, package));
    EXPECT_FALSE(Store::isIntact(package));

    install(R"({"data": {"a.txt": "old"}})");
    EXPECT_EQ(readFile(package / "a.txt"), "old");
    EXPECT_EQ(filesBelow(package).size(), 1u);
}

TEST_F(Workshop, AnArchiveIsRepeatableAndItsHashFollowsItsContent) {
    const char* source = R"({"pictures": {"a.png": {"text": "Số 7"}}, "data": {"config.json": {"n": 2}}})";
    const Product archive = bundleOf(source).zip();
    // The other store has a cache folder of its own, so equal bytes cannot simply come from the
    // first one's cache.
    EXPECT_EQ(store.read(archive), Store(folder.path() + "other").read(bundleOf(source).zip()));
    // 2 and 2.0 are equal numbers but different text, and that is enough for another hash.
    EXPECT_NE(
        archive.hash(),
        bundleOf(R"({"pictures": {"a.png": {"text": "Số 7"}}, "data": {"config.json": {"n": 2.0}}})").zip().hash());
}

}  // namespace
}  // namespace pack
