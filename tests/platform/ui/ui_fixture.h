#pragma once
// Builds small interface trees for the interface and input tests.

#include <string>
#include <vector>

#include "platform/camera/screen.h"
#include "platform/input/pointer_event.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine::testing {

// Records the pointer callbacks it gets as "<object>:<kind>".
class PointerProbe : public Behaviour {
 public:
  explicit PointerProbe(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(const PointerEvent& e) override { Log("down", e); }
  void OnPointerDrag(const PointerEvent& e) override { Log("drag", e); }
  void OnPointerUp(const PointerEvent& e) override { Log("up", e); }
  void OnPointerExit(const PointerEvent& e) override { Log("exit", e); }
  PointerEvent last;

 private:
  void Log(const char* kind, const PointerEvent& e) {
    last = e;
    log_->push_back(Object().Name() + ":" + kind);
  }
  std::vector<std::string>* log_;
};

class UiFixture {
 public:
  explicit UiFixture(glm::ivec2 screen = {720, 1280}) {
    world.Get<Screen>().SetSize(screen.x, screen.y);
  }

  Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
    GameObject& object = world.CreateObject(name);
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
  }

  // An element with the given layout; an Image when `image` is set.
  GameObject& Element(const std::string& name, GameObject& parent, glm::vec2 anchorMin,
                      glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size,
                      bool image = true) {
    GameObject& object = world.CreateObject(name, &parent.Trans());
    RectTransform& rt = object.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    if (image) object.AddComponent<Image>();
    return object;
  }

  // A box with its bottom-left corner at `min` of the parent (anchors and pivot bottom-left).
  GameObject& Box(const std::string& name, GameObject& parent, glm::vec2 min, glm::vec2 size,
                  bool image = true) {
    return Element(name, parent, {0, 0}, {0, 0}, {0, 0}, min, size, image);
  }

  World world;
};

}  // namespace engine::testing
