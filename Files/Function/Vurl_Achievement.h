// The achievement cache: posts waiting for a platform achievement service,
// their file in the save folder and the per-step sender. Main thread only.
#pragma once

#include <cstdint>

// Whether an achievement service is attached (false on this platform).
void AchievementCache_SetAvailable(bool available);
bool AchievementCache_IsAvailable();
// Appends a post (kind 1 a score, 2 and 3 an achievement; the value's 32
// bits as stored) and saves the file; ignored once 2049 posts wait.
void AchievementCache_Add(int32_t kind, const char* name, uint32_t value);
int AchievementCache_Count();
// Writes the file; with no post waiting the file is removed.
void AchievementCache_Save();
// Reads the file into an empty list (once, at registration).
void AchievementCache_Load();
// The sender, once per step: hands the first post to the service, waits for
// its outcome, and after a failure moves it to the end and waits 600 steps.
void AchievementCache_Update();
// The service reports the outcome of the post handed over.
void AchievementCache_ReportOutcome(bool delivered);
// 0 idle, 1 waiting, 2 delivered, 3 failed, 4 back-off.
int AchievementCache_SenderState();
// No posts, no service, the sender idle.
void AchievementCache_Clear();
