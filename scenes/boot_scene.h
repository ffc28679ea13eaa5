#pragma once

namespace scenes {

// The first scene (build index 0). It holds the long-lived services once they exist; until
// then it is a placeholder that says so.
void BuildBoot();

}  // namespace scenes
