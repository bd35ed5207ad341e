/*
 * Looks kinds up in `kKinds` by linear search and lists them in its order.
 */
#include "grid/rules/GridKinds.h"

namespace mg::rules {

const GridRules& rulesFor(GridKind kind) {
  for (const KindEntry& e : kKinds)
    if (e.kind == kind) return e.rules();
  return kKinds.front().rules();
}

const std::vector<GridKind>& kinds() {
  // Built once, on the first call.
  static const std::vector<GridKind> all = [] {
    std::vector<GridKind> v;
    for (const KindEntry& e : kKinds) v.push_back(e.kind);
    return v;
  }();
  return all;
}

}  // namespace mg::rules
