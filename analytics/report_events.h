#pragma once
// Hooks a scene can bind its buttons to for analytics. None of them sends an event yet.
#include "platform/engine/component.h"

class ReportEvents : public engine::Behaviour {
 public:
  // The level number last given to LevelClicked.
  int levelNo = 0;

  void PlayClicked();
  // Keeps levelNoSelected in levelNo.
  void LevelClicked(int levelNoSelected);
  void PauseClicked();
  void ResumeClicked();
  void Levelfailed();
  void LevelCleared();
  void GameplayStarted();
  void GameQuited();
  void LevelComleted();
  void LevelFailed();
  void LevelFailedTimeover();

  ENGINE_METHODS(ReportEvents, engine::Behaviour, ENGINE_METHOD(PlayClicked), ENGINE_METHOD(LevelClicked),
                 ENGINE_METHOD(PauseClicked), ENGINE_METHOD(ResumeClicked), ENGINE_METHOD(Levelfailed),
                 ENGINE_METHOD(LevelCleared), ENGINE_METHOD(GameplayStarted), ENGINE_METHOD(GameQuited),
                 ENGINE_METHOD(LevelComleted), ENGINE_METHOD(LevelFailed), ENGINE_METHOD(LevelFailedTimeover))
};
