#include "engine/Engine.h"

int main() {
  engine::Engine e;
  e.RunFrames(1);
  return 0;
}
