#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "engine/platform/StoreTypes.h"

namespace Engine {

// The local store's side of the product list: every product it sells with its type, title and price,
// from the resource "Store/Catalogue" (assets/Store/Catalogue.json).
class ProductCatalogue {
public:
    static constexpr std::string_view ResourcePath = "Store/Catalogue";

    // The catalogue of the resource, or why it cannot be had.
    static Result<ProductCatalogue> Load();
    // The catalogue of a JSON text: {"Products": [{"Id", "Type", "Title", "Price", "Currency",
    // "PriceText"}, ...]}. Ids must be unique, prices finite and not negative, currencies three capital
    // letters. A failure listing every problem when the text breaks any of that.
    static Result<ProductCatalogue> Parse(std::string_view json);

    const std::vector<Product>& Products() const { return _products; }
    // The product with exactly this id, or nullptr.
    const Product* Find(std::string_view id) const;

private:
    std::vector<Product> _products;
};

}  // namespace Engine
