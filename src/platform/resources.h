#pragma once

#include <QByteArray>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// Binary resources of a module, found by type and id.
class ResourceModule {
public:
    void add(int type, int id, QByteArray data) { resources_[{type, id}] = std::move(data); }
    // Nothing when the module holds no such resource.
    const QByteArray* find(int type, int id) const {
        const auto it = resources_.find({type, id});
        return it == resources_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::pair<int, int>, QByteArray> resources_;
};

inline constexpr int kVersionResourceType = 16;
inline constexpr int kVersionResourceId = 1;

// The running program's own resources; they hold its version record: the fixed part and
// the text block (company, description, product and file version; the other standard
// entries empty).
const ResourceModule& programModule();

QByteArray toByteArray(const std::vector<uint8_t>& record);
