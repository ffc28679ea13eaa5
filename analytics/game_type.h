#pragma once
// Which progression label the analytics reporter uses: "Scene" for Game2D, "Level" for Game3D.
enum class GameType { Game2D = 0, Game3D = 1 };
