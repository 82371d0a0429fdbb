/*
 * Checks the text side of the platform services: mode and failure names, the settings file, the
 * command line flags and the product catalogue. Names are turned into text and parsed back, while
 * files and flags are fed good and bad values to see what is taken over, what keeps its earlier
 * value and what the returned error says. Load, ApplyFlag and Parse report trouble through their
 * Result and don't throw in these cases, so a test can look at the settings and the error side by
 * side.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/ResourceStore.h"
#include "engine/platform/PlatformServiceModes.h"
#include "engine/platform/ProductCatalogue.h"
#include "engine/platform/StoreTypes.h"
#include "support/TemporaryFolder.h"

namespace Engine {
namespace {

// The modes are listed by hand, so a new one is covered only after it has been added to these
// lists.
TEST(PlatformModes, EveryModeNameRoundTripsAndOthersAreRefused) {
    for (const AdsMode mode :
         {AdsMode::Normal, AdsMode::Unavailable, AdsMode::Fail, AdsMode::EarlyClose, AdsMode::Instant}) {
        SCOPED_TRACE(std::string(AdsModeName(mode)));
        EXPECT_EQ(ParseAdsMode(AdsModeName(mode)), mode);
    }
    for (const StoreMode mode :
         {StoreMode::Normal, StoreMode::Unavailable, StoreMode::NoProducts, StoreMode::AppNotKnown,
          StoreMode::Decline, StoreMode::Pending, StoreMode::Slow}) {
        SCOPED_TRACE(std::string(StoreModeName(mode)));
        EXPECT_EQ(ParseStoreMode(StoreModeName(mode)), mode);
    }
    // The round trip would pass with any spelling, so this pins the text that users write in files
    // and flags.
    EXPECT_EQ(ParseAdsMode("early-close"), AdsMode::EarlyClose);
    // Names must match exactly: a capital letter, an underscore for the hyphen, a trailing space
    // or a trailing line break is enough to be refused.
    for (const char* bad : {"", "Normal", "early_close", "instant ", "fail\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseAdsMode(bad));
        EXPECT_FALSE(ParseStoreMode(bad));
    }
}

TEST(PlatformModes, EveryPurchaseFailureReasonHasAName) {
    for (const PurchaseFailureReason reason :
         {PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
          PurchaseFailureReason::ProductUnavailable, PurchaseFailureReason::SignatureInvalid,
          PurchaseFailureReason::UserCancelled, PurchaseFailureReason::PaymentDeclined,
          PurchaseFailureReason::DuplicateTransaction, PurchaseFailureReason::Unknown}) {
        EXPECT_EQ(ParsePurchaseFailureReason(PurchaseFailureReasonName(reason)), reason);
    }
    // Failure reasons are spelled with a capital first letter, unlike the modes, and case counts
    // here too.
    EXPECT_FALSE(ParsePurchaseFailureReason("userCancelled"));
}

TEST(PlatformSettingsFile, ReadsModesAndReportsBadValuesKeepingTheDefaults) {
    TavlinTest::TemporaryFolder folder;
    PlatformServiceSettings settings;
    const Result<void> none = settings.Load(folder.Path());
    EXPECT_EQ(settings.Ads, AdsMode::Normal);
    EXPECT_TRUE(none.Ok()) << "no file is no error";

    // One settings file with the values expected after loading it; Error says whether Load must
    // report a failure.
    struct Case {
        std::string Text;
        AdsMode Ads;
        StoreMode Store;
        std::string Failure;
        bool Error;
    };
    // A bad value spoils only its own setting: with Ads "sometimes" and Store "decline", Ads stays
    // Normal, Store becomes Decline, and Load still reports an error. A value of the wrong type, a
    // root that is not an object and text that is not JSON leave all three settings at their
    // defaults.
    const std::vector<Case> cases{
        {R"({"Ads": "early-close", "Store": "slow"})", AdsMode::EarlyClose, StoreMode::Slow, "", false},
        {R"({"PurchaseFailure": "SignatureInvalid"})", AdsMode::Normal, StoreMode::Normal, "SignatureInvalid",
         false},
        {R"({"Ads": "sometimes", "Store": "decline"})", AdsMode::Normal, StoreMode::Decline, "", true},
        {R"({"Ads": 3})", AdsMode::Normal, StoreMode::Normal, "", true},
        {R"({"PurchaseFailure": "Broke"})", AdsMode::Normal, StoreMode::Normal, "", true},
        {R"([1, 2])", AdsMode::Normal, StoreMode::Normal, "", true},
        {"not json", AdsMode::Normal, StoreMode::Normal, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it; opening it also empties the file of the case before.
        std::ofstream(folder.Path() / PlatformServiceSettings::FileName) << c.Text;
        // Starts from defaults again; otherwise the EarlyClose of the first case would still be
        // there in the second, which doesn't mention Ads.
        settings = PlatformServiceSettings{};
        const Result<void> loaded = settings.Load(folder.Path());
        EXPECT_EQ(settings.Ads, c.Ads);
        EXPECT_EQ(settings.Store, c.Store);
        EXPECT_EQ(settings.PurchaseFailure, c.Failure);
        EXPECT_EQ(!loaded.Ok(), c.Error) << loaded.Error();
    }
}

TEST(ProductCatalogueFile, TheShippedCatalogueSellsTheThreeOffersAsConsumables) {
    ResourceStore::SetRoot(TAVLIN_ASSETS_DIR);
    const Result<ProductCatalogue> catalogue = ProductCatalogue::Load();
    ASSERT_TRUE(catalogue) << catalogue.Error();
    // An ASSERT, because the loop below indexes three products.
    ASSERT_EQ(catalogue->Products().size(), 3u);
    // The order counts as well: product i must have id i.
    const std::vector<std::string> ids{"offer1", "offer2", "offer3"};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Product& product = catalogue->Products()[i];
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(product.Definition.Id, ids[i]);
        EXPECT_EQ(product.Definition.Type, ProductType::Consumable);
        EXPECT_EQ(product.Metadata.IsoCurrencyCode, "EUR");
        EXPECT_GT(product.Metadata.LocalizedPrice, 0.0);
        EXPECT_FALSE(product.Metadata.LocalizedPriceString.empty());
    }
}

TEST(ProductCatalogueFile, ABrokenCatalogueNamesEveryProblem) {
    // Each text has one fault, paired with a piece of the message it must cause. The piece names
    // the field or problem, so the rest of the wording may change without breaking the test.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({})", "\"Products\" array"},
        {R"({"Products": [{"Type": "Consumable", "Price": 1, "Currency": "EUR", "PriceText": "1"}]})",
         "no \"Id\""},
        {R"({"Products": [{"Id": "a", "Type": "Consumable", "Price": 1, "Currency": "EUR", "PriceText": "1"},
                          {"Id": "a", "Type": "Consumable", "Price": 1, "Currency": "EUR", "PriceText": "1"}]})",
         "repeats the id"},
        {R"({"Products": [{"Id": "a", "Type": "Gift", "Price": 1, "Currency": "EUR", "PriceText": "1"}]})",
         "\"Type\""},
        {R"({"Products": [{"Id": "a", "Type": "Consumable", "Price": -1, "Currency": "EUR", "PriceText": "1"}]})",
         "\"Price\""},
        {R"({"Products": [{"Id": "a", "Type": "Consumable", "Price": 1, "Currency": "eur", "PriceText": "1"}]})",
         "\"Currency\""},
        {R"({"Products": [{"Id": "a", "Type": "Consumable", "Price": 1, "Currency": "EUR"}]})",
         "\"PriceText\""},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        // Parse takes the text directly, so no file or resource root is needed.
        const Result<ProductCatalogue> parsed = ProductCatalogue::Parse(text);
        EXPECT_FALSE(parsed);
        EXPECT_NE(parsed.Error().find(problem), std::string::npos) << parsed.Error();
    }
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(PlatformSettingsFlags, FlagsOverrideTheFileAndBadOnesAreRefusedWithAReason) {
    PlatformServiceSettings settings;
    // The flag name keeps its two dashes, and its value uses the same names as the settings file.
    const Result<void> ads = settings.ApplyFlag("--ads", "instant");
    const Result<void> store = settings.ApplyFlag("--store", "pending");
    EXPECT_TRUE(ads.Ok());
    EXPECT_TRUE(store.Ok());
    EXPECT_EQ(settings.Ads, AdsMode::Instant);
    EXPECT_EQ(settings.Store, StoreMode::Pending);
    // A successful Result has an empty error text.
    EXPECT_TRUE(ads.Error().empty() && store.Error().empty());
    const Result<void> loud = settings.ApplyFlag("--ads", "loud");
    EXPECT_FALSE(loud.Ok());
    EXPECT_NE(loud.Error().find("--ads needs one of"), std::string::npos);
    // Still the Instant set by the first call, not the default.
    EXPECT_EQ(settings.Ads, AdsMode::Instant) << "a bad value changes nothing";
    // "normal" is a valid mode, so it is the flag's name that is refused.
    const Result<void> shop = settings.ApplyFlag("--shop", "normal");
    EXPECT_FALSE(shop.Ok());
    EXPECT_NE(shop.Error().find("unknown"), std::string::npos);
}

}  // namespace
}  // namespace Engine
