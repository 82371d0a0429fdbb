// Kills a game process at random moments between a store payment and the end of its transaction
// (after the journal row, after the grant, after the save, before the finish) and checks, after a
// last clean start, that every paid offer was granted exactly once: none lost, none doubled.
//
//     tavlin_store_crash [--runs N] [--seed S] [--dir PATH] [--verbose]
//
// N defaults to $TAVLIN_STORE_CRASH_RUNS, else 300. Exit code 0 when every check holds.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "definitions/GameDefinitions.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/LogSink.h"
#include "engine/base/ResourceStore.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/ProductCatalogue.h"
#include "engine/platform/TransactionJournal.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "services/IServicesHost.h"
#include "services/payments/GrantLedger.h"
#include "services/payments/PaymentManager.h"
#include "services/sound/MusicManager.h"
#include "services/sound/SoundManager.h"
#include "support/TemporaryFolder.h"

namespace {

using namespace Tavlin;

// The model as the presentation context holds it, without a screen.
class Host final : public IServicesHost {
public:
    Host() : _model(std::make_unique<GameModelContext>()) { _model->LoadProgress(); }
    GameModelContext* GetGameModel() override { return _model.get(); }
    IAdManager* FindAdManager() override { return nullptr; }
    SoundManager* FindSoundManager() override { return nullptr; }
    MusicManager* FindMusicManager() override { return nullptr; }
    std::shared_ptr<const Engine::AudioClip> GetAudioClip(const std::string&) override { return nullptr; }

private:
    std::unique_ptr<GameModelContext> _model;
};

// What the offers grant that can be counted apart: one dog definition per offer.
const std::map<std::string, int> CountedDog{{"offer1", 3}, {"offer2", 4}, {"offer3", 6}};

std::map<int, int> DogCounts(PlayerModel& player) {
    std::map<int, int> counts;
    for (const EntityInstanceData& dog : player.GetPlayer().SessionData.EntityInstances)
        ++counts[dog.DefId];
    return counts;
}

int Gems(PlayerModel& player) {
    for (const ItemInstanceData& item : player.GetPlayer().SessionData.ItemInstances) {
        if (item.Id == static_cast<int>(ItemType::Gems))
            return item.Value;
    }
    return 0;
}

struct Options {
    int Runs = 300;
    unsigned long long Seed = 0;
    std::filesystem::path Directory;
    bool Verbose = false;
};

// One start of the game: the store initialises (delivering what is open), then the player buys
// `purchases` offers; the process kills itself at the killAt-th step it reaches (0 = never).
[[noreturn]] void RunChild(const Engine::ProductCatalogue& catalogue, int killAt, int purchases,
                           unsigned long long seed) {
    int steps = 0;
    const auto step = [&] {
        if (++steps == killAt)
            ::kill(::getpid(), SIGKILL);
    };
    auto host = std::make_unique<Host>();
    Engine::LocalStore::Options options;
    options.JournalFile = Engine::DataDirectory::Get() / Engine::TransactionJournal::FileName;
    auto store = std::make_shared<Engine::LocalStore>(
        options, catalogue, std::make_shared<Engine::AutoPurchaseConfirmation>(true));
    store->SetStepHook([&](Engine::LocalStore::Step) { step(); });
    PaymentManager manager(*host, *store);
    manager.SetStepHook([&](PaymentManager::Step) { step(); });
    if (!manager.PrepareLedger())
        std::_Exit(3);
    store->Update(1.0);
    if (!manager.Payments().IsInitialized())
        std::_Exit(4);
    std::mt19937_64 random(seed);
    for (int i = 0; i < purchases; ++i) {
        const std::string& offer = PaymentManager::ProductIds()[random() % 3];
        if (!manager.Payments().Buy(offer))
            std::_Exit(5);
        store->Update(0.1);
        store->Update(0.1);
    }
    std::_Exit(0);
}

// Runs one child and waits for it; false when it neither finished nor was killed by itself.
bool Spawn(const Engine::ProductCatalogue& catalogue, int killAt, int purchases, unsigned long long seed,
           bool* killed) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return false;
    }
    if (child == 0)
        RunChild(catalogue, killAt, purchases, seed);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    *killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (*killed)
        return true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    std::cerr << "A game run ended with status " << status << "\n";
    return false;
}

bool ParseArguments(int argc, char** argv, Options& options) {
    if (const char* runs = std::getenv("TAVLIN_STORE_CRASH_RUNS"))
        options.Runs = std::atoi(runs);
    options.Seed = std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--verbose") {
            options.Verbose = true;
        } else if (argument == "--runs" && hasValue) {
            const std::string_view value = argv[++i];
            const auto result = std::from_chars(value.data(), value.data() + value.size(), options.Runs);
            if (result.ec != std::errc() || options.Runs < 1) {
                std::cerr << "--runs needs a positive number\n";
                return false;
            }
        } else if (argument == "--seed" && hasValue) {
            const std::string_view value = argv[++i];
            const auto result = std::from_chars(value.data(), value.data() + value.size(), options.Seed);
            if (result.ec != std::errc()) {
                std::cerr << "--seed needs a number\n";
                return false;
            }
        } else if (argument == "--dir" && hasValue) {
            options.Directory = argv[++i];
        } else {
            std::cerr << "usage: tavlin_store_crash [--runs N] [--seed S] [--dir PATH] [--verbose]\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options))
        return 2;
    // A folder of its own unless one was named; a named one starts empty.
    std::optional<TavlinTest::TemporaryFolder> sandbox;
    if (options.Directory.empty()) {
        sandbox.emplace("tavlin-store-crash");
        options.Directory = sandbox->Path();
    } else {
        std::filesystem::remove_all(options.Directory);
        std::filesystem::create_directories(options.Directory);
    }
    Engine::LogSink::SetEchoToStdErr(options.Verbose);
    Engine::DataDirectory::SetOverride(options.Directory);
    Engine::ResourceStore::SetRoot(TAVLIN_ASSETS_DIR);
    GameDefinitions::Singleton().LoadFromResources();
    // Read once here: every run sells the same products.
    const Engine::Result<Engine::ProductCatalogue> catalogue = Engine::ProductCatalogue::Load();
    if (!catalogue) {
        std::cerr << catalogue.Error() << "\n";
        return 1;
    }

    std::map<int, int> baseline;
    int baseGems = 0;
    {
        Host host;  // the new player is created and saved
        baseline = DogCounts(host.GetGameModel()->GetPlayerModel());
        baseGems = Gems(host.GetGameModel()->GetPlayerModel());
    }

    std::mt19937_64 random(options.Seed);
    int kills = 0;
    for (int run = 0; run < options.Runs; ++run) {
        bool killed = false;
        // Up to three purchases, each with four steps; redeliveries add a few more.
        const int purchases = 1 + static_cast<int>(random() % 3);
        const int killAt = 1 + static_cast<int>(random() % (purchases * 4 + 2));
        if (!Spawn(*catalogue, killAt, purchases, random(), &killed))
            return 1;
        kills += killed ? 1 : 0;
    }
    // A last clean start delivers whatever the kills left open.
    bool killed = false;
    if (!Spawn(*catalogue, 0, 0, 0, &killed) || killed)
        return 1;

    auto journal = Engine::TransactionJournal::Open(options.Directory / Engine::TransactionJournal::FileName)
                       .ValueOr(nullptr);
    Host host;
    PlayerModel& player = host.GetGameModel()->GetPlayerModel();
    const std::map<int, int> dogs = DogCounts(player);
    GrantLedger ledger(host.GetGameModel()->SaveFilePath());
    int failures = 0;
    if (!journal || !ledger.Load()) {
        std::cerr << "The journal or the grant ledger cannot be read\n";
        return 1;
    }
    std::map<std::string, int> paid;
    int expectedGems = baseGems;
    const std::map<std::string, int> gemsOf{{"offer1", 20}, {"offer2", 100}, {"offer3", 500}};
    for (const Engine::TransactionJournal::Entry& entry : journal->All()) {
        ++paid[entry.ProductId];
        expectedGems += gemsOf.at(entry.ProductId);
        if (entry.TransactionState != Engine::TransactionJournal::State::Finished) {
            std::cerr << "Transaction " << entry.Id << " is still open\n";
            ++failures;
        }
        if (!ledger.IsGranted(entry.Id)) {
            std::cerr << "Transaction " << entry.Id << " is not in the grant ledger\n";
            ++failures;
        }
    }
    int lost = 0;
    int doubled = 0;
    for (const auto& [offer, defId] : CountedDog) {
        const int granted =
            (dogs.contains(defId) ? dogs.at(defId) : 0) - (baseline.contains(defId) ? baseline.at(defId) : 0);
        const int bought = paid.contains(offer) ? paid.at(offer) : 0;
        lost += granted < bought ? bought - granted : 0;
        doubled += granted > bought ? granted - bought : 0;
        std::cout << offer << ": paid " << bought << ", granted " << granted << "\n";
    }
    const int gems = Gems(player);
    if (gems != expectedGems) {
        std::cerr << "Gems " << gems << ", expected " << expectedGems << "\n";
        ++failures;
    }
    std::cout << options.Runs << " runs (seed " << options.Seed << "), " << kills << " killed, "
              << journal->All().size() << " transactions: " << lost << " lost, " << doubled << " doubled\n";
    const bool ok = failures == 0 && lost == 0 && doubled == 0;
    if (ok) {
        std::filesystem::remove_all(options.Directory);
    } else {
        if (sandbox)
            sandbox->Keep();
        std::cerr << "The data directory is kept: " << options.Directory << "\n";
    }
    return ok ? 0 : 1;
}
