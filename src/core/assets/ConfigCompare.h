#pragma once
// Orders records of a table by some of their members, named in order. Members are found by
// their names in the record's JSON form, so any record with JSON fields can be keyed.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/Json.h"

template <class T>
class ConfigCompare {
public:
    // Throws std::invalid_argument for a name that is not a member of T.
    explicit ConfigCompare(std::vector<std::string> keyInfoNames) : keyInfos(std::move(keyInfoNames)) {
        const Engine::System::Json blank = T{};
        for (const std::string& name : keyInfos)
            if (!blank.contains(name)) throw std::invalid_argument("'" + name + "' is not a member of the record");
    }

    // Compares the key members in order by their natural ordering; 0 when all are equal.
    // Throws std::invalid_argument for a key whose values have no natural ordering.
    int Compare(const T& x, const T& y) const {
        if (keyInfos.empty()) return 0;
        const Engine::System::Json jx = x;
        const Engine::System::Json jy = y;
        for (const std::string& name : keyInfos) {
            int result = CompareValues(name, jx.at(name), jy.at(name));
            if (result != 0) return result;
        }
        return 0;
    }

    // A blank record whose key members take the values, in key order.
    T CreateKeySearch(const std::vector<Engine::System::Json>& values) const {
        Engine::System::Json record = T{};
        for (size_t i = 0; i < keyInfos.size() && i < values.size(); ++i) record[keyInfos[i]] = values[i];
        return record.get<T>();
    }

    const std::vector<std::string>& KeyNames() const { return keyInfos; }

private:
    static int CompareValues(const std::string& name, const Engine::System::Json& a, const Engine::System::Json& b) {
        if (a.is_number() && b.is_number()) {
            if (a.is_number_integer() && b.is_number_integer()) {
                auto x = a.get<long long>(), y = b.get<long long>();
                return x < y ? -1 : (y < x ? 1 : 0);
            }
            double x = a.get<double>(), y = b.get<double>();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        if (a.is_string() && b.is_string()) {
            int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if (a.is_boolean() && b.is_boolean()) return static_cast<int>(a.get<bool>()) - static_cast<int>(b.get<bool>());
        throw std::invalid_argument("the key '" + name + "' has no natural ordering");
    }

    std::vector<std::string> keyInfos;
};
