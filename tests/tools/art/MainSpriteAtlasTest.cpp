/*
 * Checks the main sprite atlas against the names, definition tables and rig layout that refer to
 * it. The tests share one loaded atlas: some only look sprites up by name, others rasterise them
 * and inspect pixels, and the last writes contact sheets to disk. Names are mostly built from a
 * prefix and a fixed suffix, so renaming a sprite file or a table value breaks the matching lookup
 * here. Where a result is dereferenced or the rest of a test depends on it, an ASSERT stops first;
 * independent lookups use EXPECT, so one run lists several missing sprites.
 */
#include "engine/base/ResourceStore.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "model/ItemType.h"
#include "model/ProfessionType.h"
#include "tools/art/sheet/ContactSheet.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace Tavlin {
namespace {

constexpr const char* MainAtlas = "SpriteAtlases/MainSpriteAtlas";

// The atlas is loaded once for the suite; decoding every sprite is the slow part.
const Engine::SpriteAtlas& Atlas() {
    // Loading happens on the first call rather than at program start, and the const reference
    // keeps one test from changing the atlas for the next.
    static const Engine::SpriteAtlas atlas = Engine::SpriteAtlas::LoadFolder(MainAtlas);
    return atlas;
}

// Collects the Graphics value of each row, the prefix of that dog's sprite names: dog_01 leads to
// dog_01DogFull and dog_01DogPartHead. A missing resource fails the test and gives an empty list,
// while malformed JSON or a missing key throws.
std::vector<std::string> DogGraphicsNames() {
    const auto text = Engine::ResourceStore::LoadText("Definitions/Dogs");
    if (!text) {
        ADD_FAILURE() << "Definitions/Dogs is missing";
        return {};
    }
    std::vector<std::string> names;
    const nlohmann::json definitions = nlohmann::json::parse(*text);
    for (const auto& row : definitions.at("Dogs")) {
        names.push_back(row.at("Graphics").get<std::string>());
    }
    return names;
}

// How many pixels of a surface are not fully transparent.
int OpaquePixels(SDL_Surface* surface) {
    int count = 0;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows lie pitch bytes apart, which can be more than w * 4, so each row start is computed
        // from pitch. Pixels are read as four bytes with alpha last: for x = 2 that is byte 2 * 4
        // + 3 = 11.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            count += row[x * 4 + 3] > 0 ? 1 : 0;
        }
    }
    SDL_UnlockSurface(surface);
    return count;
}

// Copies one pixel from a surface of four bytes per pixel in the order red, green, blue, alpha.
// The caller must keep x and y inside the surface, since neither is checked.
SDL_Color PixelOf(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    const SDL_Color colour{p[0], p[1], p[2], p[3]};
    SDL_UnlockSurface(surface);
    return colour;
}

TEST(MainSpriteAtlas, EverySvgOfTheFolderLoads) {
    std::size_t files = 0;
    for (const std::string& name : Engine::ResourceStore::List(MainAtlas)) {
        files += std::filesystem::path(name).extension() == ".svg" ? 1 : 0;
    }
    // Without a lower bound, an empty listing and an empty atlas would agree at 0 and the test
    // would pass.
    EXPECT_GT(files, 100u);
    EXPECT_EQ(Atlas().Count(), files) << "a sprite file that does not decode is left out of the atlas";
}

TEST(MainSpriteAtlas, EveryDogHasItsPicturesAndRigParts) {
    const std::vector<std::string> graphics = DogGraphicsNames();
    // An empty list would skip the loop below and pass without looking up a single sprite.
    ASSERT_FALSE(graphics.empty());
    for (const std::string& name : graphics) {
        SCOPED_TRACE(name);
        for (const char* suffix : {"DogFull", "DogIcon", "DogAction"}) {
            EXPECT_NE(Atlas().GetSprite(name + suffix), nullptr) << suffix;
        }
        // A rig part turns about its sprite's centre, so every part must be square to keep its joint there.
        for (const char* part : {"DogPartBody", "DogPartHead", "DogPartTail", "DogPartPaw"}) {
            const auto sprite = Atlas().GetSprite(name + part);
            // Stops at a missing part because the next check dereferences the sprite; the pictures
            // above are only compared with null and can go on.
            ASSERT_NE(sprite, nullptr) << part;
            EXPECT_EQ(sprite->Width(), sprite->Height()) << part;
        }
    }
}

TEST(MainSpriteAtlas, EveryItemAndProfessionHasItsIcon) {
    for (const ItemType type :
         {ItemType::Gems, ItemType::Coins, ItemType::XP, ItemType::RocketParts, ItemType::TableNails}) {
        const std::string name = std::string(ItemTypeName(type)) + "ItemIcon";
        EXPECT_NE(Atlas().GetSprite(name), nullptr) << name;
    }
    // Every row of the items table is an item type shown by its icon as well.
    const auto itemsText = Engine::ResourceStore::LoadText("Definitions/Items");
    // The text is dereferenced on the next line, so a missing table has to end the test here.
    ASSERT_TRUE(itemsText.Ok());
    const nlohmann::json itemRows = nlohmann::json::parse(*itemsText);
    for (const auto& row : itemRows.at("Items")) {
        const std::string name = row.at("IdString").get<std::string>() + "ItemIcon";
        EXPECT_NE(Atlas().GetSprite(name), nullptr) << name;
    }
    // Professions are reached by casting the numbers 1 to 5, so a new one with the value 6 is
    // checked only once this bound is raised.
    for (int value = 1; value <= 5; ++value) {
        const std::string name =
            std::string(ProfessionTypeName(static_cast<ProfessionType>(value))) + "ProfessionIcon";
        EXPECT_NE(Atlas().GetSprite(name), nullptr) << name;
    }
}

TEST(MainSpriteAtlas, ScreensFindTheirSprites) {
    // These names are written out by hand, so a sprite renamed in the atlas folder has to be
    // renamed here too.
    const std::vector<std::string> names = {"LabBackdrop",
                                            "LabTable",
                                            "TableLock",
                                            "TableFinishedBubble",
                                            "TableCountdownBackground",
                                            "TableIconBackground",
                                            "HudBar",
                                            "HudDogsButton",
                                            "HudMissionsButton",
                                            "HudRocketButton",
                                            "HudItemsButton",
                                            "HudOffersButton",
                                            "HudVideoButton",
                                            "HudSoundOnButton",
                                            "HudSoundOffButton",
                                            "NotifyMark",
                                            "CheckedMark",
                                            "MissionCard",
                                            "RewardBackground",
                                            "RocketBlueprint",
                                            "OfferArt1",
                                            "OfferArt2",
                                            "OfferArt3",
                                            "OfferArtRandomDog",
                                            "TutorialArrow",
                                            "NarratorDogPortrait",
                                            "RarityStars1",
                                            "RarityStars2",
                                            "RarityStars3",
                                            "MissingSprite"};
    for (const std::string& name : names) {
        EXPECT_NE(Atlas().GetSprite(name), nullptr) << name;
    }
    for (int stage = 1; stage <= 5; ++stage) {
        EXPECT_NE(Atlas().GetSprite("RocketStage" + std::to_string(stage)), nullptr) << stage;
    }
    // Bays are numbered from 0 to 9, unlike the rocket stages above, which run from 1 to 5.
    for (int bay = 0; bay < 10; ++bay) {
        EXPECT_NE(Atlas().GetSprite("LabBackdropBay" + std::to_string(bay)), nullptr) << bay;
    }
}

TEST(MainSpriteAtlas, EverySpriteDrawsSomethingAtAScreenSize) {
    for (const std::string& name : Atlas().Names()) {
        SCOPED_TRACE(name);
        const auto sprite = Atlas().GetSprite(name);
        const int width = 96;
        // The height follows the sprite's aspect, width over height: an aspect of 2 gives 96 / 2 =
        // 48. Very wide sprites are held at 8 rows, as an aspect of 16 would leave only 6.
        const int height = std::max(8, static_cast<int>(static_cast<float>(width) / sprite->Aspect()));
        SDL_Surface* raster = sprite->SurfaceFor(width, height);
        ASSERT_NE(raster, nullptr);
        // More than a fiftieth of the raster must have some alpha. A 96 x 48 raster has 4608
        // pixels, so 92 are too few and 93 pass. The raster's own size is used rather than the
        // requested one.
        EXPECT_GT(OpaquePixels(raster), raster->w * raster->h / 50) << "the sprite is (nearly) empty";
    }
}

// The bays stand side by side behind the tables: the wall, trim and floor bands must meet without a step.
TEST(MainSpriteAtlas, BackdropBaysJoinWithoutSeams) {
    constexpr int Width = 64;
    constexpr int Height = 96;
    // Ten bays make nine neighbouring pairs, from 0 with 1 to 8 with 9; the bound keeps bay + 1
    // from naming an eleventh.
    for (int bay = 0; bay + 1 < 10; ++bay) {
        SCOPED_TRACE(bay);
        const auto left = Atlas().GetSprite("LabBackdropBay" + std::to_string(bay));
        const auto right = Atlas().GetSprite("LabBackdropBay" + std::to_string(bay + 1));
        ASSERT_TRUE(left && right);
        SDL_Surface* a = left->SurfaceFor(Width, Height);
        SDL_Surface* b = right->SurfaceFor(Width, Height);
        ASSERT_TRUE(a && b);
        // Rows in the ceiling, the wainscot and the floor (away from the pipe joints and equipment).
        for (const int y : {2, 80, 92}) {
            // The last column of the left bay is compared with the first column of the right one,
            // as these touch on screen. A difference of up to 8 per channel is allowed: 120 beside
            // 128 passes, 120 beside 129 fails.
            const SDL_Color edgeA = PixelOf(a, a->w - 1, y);
            const SDL_Color edgeB = PixelOf(b, 0, y);
            EXPECT_EQ(edgeA.a, 255) << "row " << y;
            EXPECT_NEAR(edgeA.r, edgeB.r, 8) << "row " << y;
            EXPECT_NEAR(edgeA.g, edgeB.g, 8) << "row " << y;
            EXPECT_NEAR(edgeA.b, edgeB.b, 8) << "row " << y;
        }
    }
}

// A dog model built from its part sprites by the rig's layout looks exactly like the dog's large picture.
TEST(MainSpriteAtlas, RigPartsAssembleIntoTheFullPicture) {
    const auto rigText = Engine::ResourceStore::LoadText("Sprites/Dogs/DogRig");
    ASSERT_TRUE(rigText.Ok());
    const nlohmann::json rig = nlohmann::json::parse(*rigText);
    constexpr int Size = 256;
    constexpr float Frame = static_cast<float>(Size);
    for (const std::string& graphics : {std::string("dog_01"), std::string("dog_16")}) {
        SCOPED_TRACE(graphics);
        Engine::OffscreenRenderer full({Size, Size});
        Engine::OffscreenRenderer assembled({Size, Size});
        ASSERT_TRUE(full.IsReady() && assembled.IsReady());
        // Both pictures start from the same black, so soft edges blend against an equal background
        // and the remaining differences come from the sprites.
        full.BeginFrame(Engine::Color::Black());
        full.DrawSprite(*Atlas().GetSprite(graphics + "DogFull"), {0, 0, Frame, Frame},
                        Engine::Color::White(), 0.0f);
        full.EndFrame();
        assembled.BeginFrame(Engine::Color::Black());
        // Parts are drawn in the order of the Layout array, so reordering it can change which part
        // covers another.
        for (const auto& placed : rig.at("Layout")) {
            const std::string part = placed.at("Part").get<std::string>();
            // Size, X and Y are fractions of the frame, with X and Y measured from its centre and
            // Y subtracted. For a Size of 0.5, X 0.25 and Y 0.125, the side is 128, the centre is
            // (192, 96) and the rectangle starts at (128, 32).
            const float side = rig.at("Parts").at(part).at("Size").get<float>() * Frame;
            const float centreX = Frame * 0.5f + placed.at("X").get<float>() * Frame;
            const float centreY = Frame * 0.5f - placed.at("Y").get<float>() * Frame;
            const auto sprite = Atlas().GetSprite(graphics + "DogPart" + part);
            ASSERT_NE(sprite, nullptr) << part;
            assembled.DrawSprite(*sprite, {centreX - side * 0.5f, centreY - side * 0.5f, side, side},
                                 Engine::Color::White(), 0.0f);
        }
        assembled.EndFrame();
        int lit = 0;
        int different = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const Engine::Color a = full.PixelAt(x, y);
                const Engine::Color b = assembled.PixelAt(x, y);
                // A pixel counts as lit when its channels sum to more than 0.1, which leaves out
                // the black background. It counts as different when the channel differences sum to
                // more than 0.3, so an edge that is off by 0.05 in each channel, 0.15 in all, is
                // accepted.
                lit += a.R + a.G + a.B > 0.1f ? 1 : 0;
                different += std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B) > 0.3f ? 1 : 0;
            }
        }
        // At least a quarter of the frame, more than 16384 of 65536 pixels, must be lit; otherwise
        // two blank pictures would count as a match.
        EXPECT_GT(lit, Size * Size / 4);
        // The allowance scales with the dog's lit area, not with the frame: 20000 lit pixels allow
        // at most 399 different ones.
        EXPECT_LT(different, lit / 50) << "parts placed by the rig do not line up with the picture";
    }
}

// Draws the whole atlas with names onto one picture, kept with the build's screenshots for people to look at.
TEST(MainSpriteAtlas, ContactSheetShowsEverySprite) {
    const std::filesystem::path folder = TAVLIN_SCREENSHOT_DIR;
    // An existing folder is no error here, so repeated runs can write to the same place.
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "MainSpriteAtlas.png";
    Art::ContactSheetOptions options;
    options.Columns = 12;
    options.CellSize = 160;
    const Engine::Result<int> drawn = Art::ContactSheet::Write(Atlas(), options, file);
    ASSERT_TRUE(drawn.Ok()) << drawn.Error();
    // Write returns how many sprites it drew, so a sprite left off the sheet shows up as a lower
    // count.
    EXPECT_EQ(static_cast<std::size_t>(*drawn), Atlas().Count());
    EXPECT_GT(std::filesystem::file_size(file), 10000u);

    // The same options are used again with only the filter changed, so this sheet keeps the 12
    // columns and the cell size of 160.
    options.Filter = "DogIcon";
    const Engine::Result<int> icons = Art::ContactSheet::Write(Atlas(), options, folder / "DogIcons.png");
    ASSERT_TRUE(icons.Ok()) << icons.Error();
    // One icon is expected per row of the dogs table. Two rows sharing a Graphics value, or an
    // extra sprite that passes the filter, would make the counts differ.
    EXPECT_EQ(static_cast<std::size_t>(*icons), DogGraphicsNames().size());
}

}  // namespace
}  // namespace Tavlin
