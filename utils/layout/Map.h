#pragma once

#include <map>
#include <vector>

namespace Tavlin::Utils {

// A read-only view of a one-to-one map.
template <typename T1, typename T2>
class IReadOnlyMap {
public:
    virtual ~IReadOnlyMap() = default;
    // Precondition: the key is held (ContainsKey).
    virtual const T2& Forward(const T1& key) const = 0;
    virtual const T1& Reverse(const T2& value) const = 0;
    virtual std::vector<T1> Keys() const = 0;
    virtual std::vector<T2> Values() const = 0;
    virtual bool ContainsKey(const T1& key) const = 0;
    virtual bool ContainsValue(const T2& value) const = 0;
};

// A one-to-one map held as two dictionaries, so that both directions are one lookup. Enumeration walks
// the forward pairs in key order. Removing what is not held is a caller error: check ContainsKey first.
template <typename T1, typename T2>
class Map final : public IReadOnlyMap<T1, T2> {
public:
    const T2& Forward(const T1& key) const override { return _forward.at(key); }
    const T1& Reverse(const T2& value) const override { return _reverse.at(value); }
    const T2& operator[](const T1& key) const { return Forward(key); }

    std::vector<T1> Keys() const override {
        std::vector<T1> keys;
        keys.reserve(_forward.size());
        for (const auto& [key, value] : _forward)
            keys.push_back(key);
        return keys;
    }
    std::vector<T2> Values() const override {
        std::vector<T2> values;
        values.reserve(_reverse.size());
        for (const auto& [value, key] : _reverse)
            values.push_back(value);
        return values;
    }
    bool ContainsKey(const T1& key) const override { return _forward.contains(key); }
    bool ContainsValue(const T2& value) const override { return _reverse.contains(value); }

    void Add(const T1& key, const T2& value) {
        _forward.emplace(key, value);
        _reverse.emplace(value, key);
    }
    void RemoveKey(const T1& key) {
        _reverse.erase(_forward.at(key));
        _forward.erase(key);
    }
    void RemoveValue(const T2& value) {
        _forward.erase(_reverse.at(value));
        _reverse.erase(value);
    }
    void Clear() {
        _forward.clear();
        _reverse.clear();
    }
    std::size_t Count() const { return _forward.size(); }

    auto begin() const { return _forward.begin(); }
    auto end() const { return _forward.end(); }

private:
    std::map<T1, T2> _forward;
    std::map<T2, T1> _reverse;
};

}  // namespace Tavlin::Utils
