// Rocket, store offers, the random dog and the sound switch.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "definitions/GameDefinitions.h"
#include "engine/base/SharedRandom.h"
#include "framework/Log.h"
#include "model/PlayerModel.h"

namespace Tavlin {

namespace {

constexpr std::string_view LogTag = "Shop";
constexpr std::string_view RandomDogPriceKey = "ShopRandomDogGems";

// The amount to add when paying a price. A price of the int minimum has no negative; it is paid as
// the largest credit instead of overflowing.
int Payment(int price) {
    return price == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -price;
}

Offer MakeOffer(std::string id, int gems, std::initializer_list<std::pair<int, int>> dogs) {
    Offer offer;
    offer.Id = std::move(id);
    offer.Items.push_back(ItemInstanceData{static_cast<int>(ItemType::Gems), gems});
    for (const auto& [defId, rarity] : dogs)
        offer.Entities.push_back(EntityInstanceData{0, defId, rarity});
    return offer;
}

// A product id as the store reported it, fit for a log line: printable ASCII only, bounded.
std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text.substr(0, 64))
        shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (text.size() > 64)
        shown += "...";
    return shown;
}

}  // namespace

void PlayerModel::CreateOffers() {
    Offers.clear();
    Offers.push_back(MakeOffer("offer1", 20, {{3, 1}}));
    Offers.push_back(MakeOffer("offer2", 100, {{4, 2}, {5, 2}}));
    Offers.push_back(MakeOffer("offer3", 500, {{6, 3}, {7, 3}}));
}

const Offer* PlayerModel::GetOffer(std::string_view offerId) const {
    const auto found =
        std::ranges::find_if(Offers, [offerId](const Offer& offer) { return offer.Id == offerId; });
    return found != Offers.end() ? &*found : nullptr;
}

void PlayerModel::CommandBuildRocket() {
    // A negative balance (only a developer command makes one) builds nothing: the rocket never shrinks.
    const int parts = std::max(_playerData->GetItem(ItemType::RocketParts).Value, 0);
    int& progress = _playerData->SessionData.RocketProgress;
    progress = static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(progress) + parts, std::numeric_limits<int>::max()));
    AddItem(ItemType::RocketParts, -parts);
    SaveProgress = true;
}

void PlayerModel::CommandBuyOffer(std::string_view offerId) {
    const Offer* found = GetOffer(offerId);
    if (found == nullptr) {
        // The store reported a product this build does not sell: grant nothing, but keep a trace.
        Corvane::Log::Warning("The store reported the purchase of \"" + Printable(offerId) +
                                  "\", which is no offer; nothing was granted",
                              LogTag);
        return;
    }
    const Offer offer = *found;  // granting must not depend on the list staying put
    for (const ItemInstanceData& item : offer.Items)
        AddItem(static_cast<ItemType>(item.Id), item.Value);
    for (const EntityInstanceData& dog : offer.Entities)
        AddDogInstance(dog.DefId, dog.Rarity);
    SaveProgress = true;
    Raise(OfferBoughtEvent{{}, offer.Id});
}

int PlayerModel::CommandBuyRandomDog() {
    const GameDefinitions& definitions = GameDefinitions::Singleton();
    const StructConstant* price =
        definitions.Constants ? definitions.Constants->GetById(RandomDogPriceKey) : nullptr;
    // Checked before paying: without a price or without dogs nothing is sold.
    if (price == nullptr) {
        Corvane::Log::Warning("The constant \"ShopRandomDogGems\" is missing; no random dog is sold", LogTag);
        return 0;
    }
    if (!definitions.Dogs || definitions.Dogs->Data.empty()) {
        Corvane::Log::Warning("There are no dogs; no random dog is sold", LogTag);
        return 0;
    }
    AddItem(ItemType::Gems, Payment(price->Value));
    const auto& dogs = definitions.Dogs->Data;
    const int pick = Engine::SharedRandom::Below(static_cast<int>(dogs.size()));
    const int defId = dogs[static_cast<std::size_t>(pick)].Id;
    SaveProgress = true;
    return AddDogInstance(defId, 1);
}

void PlayerModel::CommandSetSound(bool value) {
    _playerData->SessionData.Sounds = value;
    Raise(SoundsChangedEvent{{}, value});
    SaveProgress = true;
}

}  // namespace Tavlin
