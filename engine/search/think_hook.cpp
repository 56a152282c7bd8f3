/*
 * Keeps one optional callback and runs it at each stage reached.
 */
#include "engine/search/think_hook.h"

namespace {

ThinkStageHook Hook = nullptr;

}  // namespace

void SetThinkStageHook(ThinkStageHook hook) { Hook = hook; }

void ReachThinkStage(ThinkStage stage) {
  if (Hook) Hook(stage);
}
