/*
 * Constructs the engine, steps it ten frames and returns 0.
 */
#include "engine/core/Engine.h"
int main() {
  engine::Engine e;
  e.StepFrames(10);
  return 0;
}
