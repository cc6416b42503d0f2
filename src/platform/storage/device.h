#pragma once
// Facts about the device the game runs on, and its graphics quality level.

namespace engine {

class Device {
 public:
  static constexpr int kQualityLevels = 6;  // levels 0 (lowest) .. 5 (highest)
  static constexpr int kDefaultQualityLevel = 2;
  static constexpr int kHeadlessGraphicsMemoryMb = 1024;

  static int QualityLevel();
  // Clamped to 0 .. kQualityLevels - 1.
  static void SetQualityLevel(int level);

  // Physical memory in megabytes, from the operating system (0 when it cannot tell), unless
  // a figure was set.
  static int SystemMemorySizeMb();
  // Replaces the operating system's figure (tests fake small and large devices); 0 or less
  // asks the operating system again.
  static void SetSystemMemorySizeMb(int megabytes);

  // Graphics memory in megabytes: the window sets it from the GL driver once it has a context;
  // headless it stays at kHeadlessGraphicsMemoryMb unless set.
  static int GraphicsMemorySizeMb();
  static void SetGraphicsMemorySizeMb(int megabytes);
};

}  // namespace engine
