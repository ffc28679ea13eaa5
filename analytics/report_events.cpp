#include "analytics/report_events.h"

// Scenes bind buttons to these; none sends an event: the reporter does that.
void ReportEvents::PlayClicked() {}
void ReportEvents::LevelClicked(int levelNoSelected) { levelNo = levelNoSelected; }
void ReportEvents::PauseClicked() {}
void ReportEvents::ResumeClicked() {}
void ReportEvents::Levelfailed() {}
void ReportEvents::LevelCleared() {}
void ReportEvents::GameplayStarted() {}
void ReportEvents::GameQuited() {}
void ReportEvents::LevelComleted() {}
void ReportEvents::LevelFailed() {}
void ReportEvents::LevelFailedTimeover() {}
