#pragma once
// The operations of one kind that a scene holds, in the order it draws them:
// what the scene tests look at when they ask what a picture shows.

#include "scene/Scene.h"

#include <variant>
#include <vector>

namespace orvane::scene::testing {

template <class Op> std::vector<Op> All(const TScene& scene) {
  std::vector<Op> found;
  for (const TSceneOp& op : scene.ops)
    if (const Op* p = std::get_if<Op>(&op))
      found.push_back(*p);
  return found;
}

} // namespace orvane::scene::testing
