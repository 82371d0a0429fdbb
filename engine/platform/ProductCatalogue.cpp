/*
 * Turns the catalogue's JSON text into a list of products, all or nothing. Load fetches the
 * resource text and hands it to Parse, which checks every row and collects the problems instead of
 * stopping at the first. Only a text without problems yields a catalogue. Parse also uses Find on
 * the rows read so far to spot repeated ids.
 */
#include "engine/platform/ProductCatalogue.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/ResourceStore.h"

namespace Engine {

namespace {

std::optional<ProductType> ParseType(const std::string& text) {
    if (text == "Consumable")
        return ProductType::Consumable;
    if (text == "NonConsumable")
        return ProductType::NonConsumable;
    if (text == "Subscription")
        return ProductType::Subscription;
    return std::nullopt;
}

// Checks the form only: "XYZ" passes whether or not such a currency exists, and "usd" does not.
bool IsCurrencyCode(const std::string& text) {
    if (text.size() != 3)
        return false;
    for (const char c : text) {
        if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}

// A missing field and one of another type both come back as empty text, so "Id": 5 is reported as
// having no "Id".
std::string TextOf(const nlohmann::json& row, const char* field) {
    const auto found = row.find(field);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

Result<ProductCatalogue> ProductCatalogue::Load() {
    const auto text = ResourceStore::LoadText(ResourcePath);
    if (!text)
        return Failure{"The product catalogue " + std::string(ResourcePath) + " is missing (" + text.Error() +
                       ")"};
    return Parse(*text);
}

Result<ProductCatalogue> ProductCatalogue::Parse(std::string_view json) {
    std::vector<std::string> problems;
    ProductCatalogue catalogue;
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    const auto products = root.is_object() ? root.find("Products") : root.end();
    // The order of the tests matters: products may be looked into only once it is known to point
    // at a member. An empty array passes and gives an empty catalogue.
    if (!root.is_object() || products == root.end() || !products->is_array()) {
        problems.push_back("the catalogue needs a \"Products\" array");
    } else {
        int index = 0;
        for (const nlohmann::json& row : *products) {
            // Counts from 0 and moves on for bad rows too, so "product 2" is the third entry of
            // the array.
            const std::string where = "product " + std::to_string(index++);
            if (!row.is_object()) {
                problems.push_back(where + " is not an object");
                continue;
            }
            Product product;
            product.Definition.Id = TextOf(row, "Id");
            // The row itself joins the list only at the end of the loop, so Find cannot match it
            // against itself. Of two equal ids, the later one is reported.
            if (product.Definition.Id.empty())
                problems.push_back(where + " has no \"Id\"");
            else if (catalogue.Find(product.Definition.Id) != nullptr)
                problems.push_back(where + " repeats the id \"" + product.Definition.Id + "\"");
            const std::optional<ProductType> type = ParseType(TextOf(row, "Type"));
            if (!type)
                problems.push_back(where + " has no \"Type\" of Consumable, NonConsumable or Subscription");
            else
                product.Definition.Type = *type;
            const auto price = row.find("Price");
            // Each test guards the next: get<double>() would throw on a value that is not a
            // number. A price of 0 is accepted.
            if (price == row.end() || !price->is_number() || !std::isfinite(price->get<double>()) ||
                price->get<double>() < 0.0)
                problems.push_back(where + " has no \"Price\" that is a number of at least 0");
            else
                product.Metadata.LocalizedPrice = price->get<double>();
            product.Metadata.IsoCurrencyCode = TextOf(row, "Currency");
            if (!IsCurrencyCode(product.Metadata.IsoCurrencyCode))
                problems.push_back(where + " has no \"Currency\" of three capital letters");
            product.Metadata.LocalizedPriceString = TextOf(row, "PriceText");
            if (product.Metadata.LocalizedPriceString.empty())
                problems.push_back(where + " has no \"PriceText\"");
            // The title is the one field that may be missing without a problem; the purchase
            // dialogue then shows the id in its place.
            product.Metadata.LocalizedTitle = TextOf(row, "Title");
            // A row with problems is added as well, so that later repeats of its id are still
            // found. It cannot reach the caller, since one problem is enough to return the
            // failure.
            catalogue._products.push_back(std::move(product));
        }
    }
    if (problems.empty())
        return catalogue;
    std::string message;
    for (const std::string& problem : problems)
        message += (message.empty() ? "" : "; ") + problem;
    return Failure{std::move(message)};
}

// Searches in file order. The pointer leads into the catalogue's own list and must not be used
// after the catalogue is gone.
const Product* ProductCatalogue::Find(std::string_view id) const {
    for (const Product& product : _products) {
        if (product.Definition.Id == id)
            return &product;
    }
    return nullptr;
}

}  // namespace Engine
