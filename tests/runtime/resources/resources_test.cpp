/*
 * Checks the picture store, which is reached through static calls and looks pictures up by name. A
 * picture is either added ready-made, when its size must fit its bytes, or registered as a maker
 * that paints it when it is first asked for. Pixels can be released later, and then the next
 * request paints them again. The store is shared by the tests, so those that add pictures use
 * names of their own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "platform/resources.h"

using namespace platform;

TEST(ResourcesTest, SeatIconsAreDistinctPixelArtOnATransparentGround) {
    auto robot = Resources::picture("icono_robot");
    auto player = Resources::picture("icono_player");
    ASSERT_TRUE(robot);
    ASSERT_TRUE(player);
    for (const auto& pic : {robot, player}) {
        EXPECT_EQ(pic->width, 64);
        EXPECT_EQ(pic->height, 64);
        ASSERT_EQ(pic->rgba.size(), 64u * 64u * 4u);
        // The lowest byte of a pixel is its alpha.
        EXPECT_EQ(pic->pixel(0, 0) & 0xFF, 0u) << pic->name;  // corner is transparent
        std::set<uint32_t> colours;
        int opaque = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                uint32_t p = pic->pixel(x, y);
                colours.insert(p);
                if ((p & 0xFF) == 0xFF) ++opaque;
            }
        EXPECT_GE(colours.size(), 3u) << pic->name;
        // A quarter of the icon: more than 1024 of its 4096 pixels must be fully opaque.
        EXPECT_GT(opaque, 64 * 64 / 4) << pic->name;  // a figure, not a speck
    }
    EXPECT_NE(robot->rgba, player->rgba);
    EXPECT_EQ(Resources::picture("icono_unknown"), nullptr);
    EXPECT_EQ(Resources::picture(""), nullptr);
}

TEST(ResourcesTest, PixelsReadOutsideThePictureAreBlank) {
    auto robot = Resources::picture("icono_robot");
    ASSERT_TRUE(robot);
    // Valid coordinates run from 0 to 63, so -1 and 64 are the first ones outside on each side. 0
    // is transparent black.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {64, 0}, {0, 64}, {1000, 1000}}) EXPECT_EQ(robot->pixel(x, y), 0u);
}

TEST(ResourcesTest, AddedPicturesMustMatchTheirSize) {
    // A 4 by 4 picture needs 64 bytes and this one has 15.
    Picture bad{"test_bad", 4, 4, std::vector<uint8_t>(15)};
    EXPECT_FALSE(Resources::addPicture(bad));
    EXPECT_EQ(Resources::picture("test_bad"), nullptr);
    // Here the bytes do match the size, 0 for 0, but a picture without area is refused all the
    // same.
    Picture empty{"test_empty", 0, 0, {}};
    EXPECT_FALSE(Resources::addPicture(empty));

    Picture good{"test_good", 2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    EXPECT_TRUE(Resources::addPicture(good));
    auto got = Resources::picture("test_good");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->pixel(0, 0), 0xFF0000FFu);
    // Bytes 0, 0, 255, 128 become 0x0000FF80: blue stays at 255 and is not scaled by the half
    // alpha.
    EXPECT_EQ(got->pixel(1, 0), 0x0000FF80u);
}

TEST(ResourcesTest, APictureMakerRunsOnceWhenThePictureIsFirstAskedFor) {
    int made = 0;
    Resources::addPictureMaker("lazy_test_picture", [&made] {
        ++made;
        Picture p;
        p.width = p.height = 2;
        p.rgba.assign(16, 255);
        return p;
    });
    EXPECT_TRUE(Resources::hasPicture("lazy_test_picture"));
    EXPECT_EQ(made, 0);
    auto first = Resources::picture("lazy_test_picture");
    auto second = Resources::picture("lazy_test_picture");
    ASSERT_TRUE(first);
    // Compares the pointers, not the pixels: both requests get the same picture object.
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    // The maker sets no name, so the store fills in the one it was registered under.
    EXPECT_EQ(first->name, "lazy_test_picture");
    EXPECT_FALSE(Resources::hasPicture("never_registered"));
}

TEST(ResourcesTest, APictureLetGoAfterItsUploadIsPaintedAgainOnlyWhenAskedForByTheOneAsking) {
    // Atomic because the maker may be run by a background thread while the test reads these.
    std::atomic<int> made{0};
    std::atomic<bool> elsewhere{false};
    const std::thread::id asking = std::this_thread::get_id();
    Resources::addPictureMaker("released_test_picture", [&made, &elsewhere, asking] {
        ++made;
        if (std::this_thread::get_id() != asking) elsewhere = true;
        Picture p;
        p.width = p.height = 2;
        p.rgba.assign(16, 255);
        return p;
    });
    ASSERT_TRUE(Resources::picture("released_test_picture"));
    Resources::releasePixels("released_test_picture");
    EXPECT_TRUE(Resources::hasPicture("released_test_picture"));
    // A scene change paints what is still to be painted: a picture already uploaded is not.
    Resources::paintPendingInBackground();
    Resources::paintPendingInBackground();
    auto again = Resources::picture("released_test_picture");
    ASSERT_TRUE(again);
    EXPECT_EQ(made, 2);
    // The count alone can't show this: a background painting followed by a request that finds it
    // ready would also make two. The flag tells which thread did the work.
    EXPECT_FALSE(elsewhere) << "painted again in the background";
    // The maker holds what this test owns: it must not outlive the test.
    Picture kept;
    kept.name = "released_test_picture";
    kept.width = kept.height = 1;
    kept.rgba.assign(4, 0);
    Resources::addPicture(kept);
}
