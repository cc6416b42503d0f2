/*
 * Connects sources, listeners and free-standing point sounds to one back end. Sources and
 * listeners register themselves when enabled and are held as plain pointers, so they must be
 * removed before they die. AfterRepaint is the regular pass that moves the ears, frees what has
 * run out by game time and sends fresh parameters for the rest. A voice id of 0 means there is
 * nothing to stop or update in the back end.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"

namespace engine {

Audio::Audio(World& world) : world_(world), backend_(std::make_unique<SilentBackend>()) {
  sources_.reserve(64);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Voices of the old back end are gone with it; sources forget them and keep their end times.
  for (AudioSource* s : sources_) {
    // The old ids mean nothing to the new back end; 0 keeps Release and AfterRepaint from passing
    // them on.
    s->main_.voice = 0;
    for (auto& shot : s->shots_) shot.voice = 0;
  }
  for (PointVoice& p : points_) p.voice = 0;
  backend_ = backend ? std::move(backend) : std::make_unique<SilentBackend>();
}

void Audio::Add(AudioSource& source) {
  if (source.slot_ >= 0) return;
  source.system_ = this;
  source.slot_ = static_cast<int>(sources_.size());
  sources_.push_back(&source);
}

void Audio::Remove(AudioSource& source) {
  if (source.slot_ < 0) return;
  // Swap-remove: sources are not iterated while game code runs.
  AudioSource* last = sources_.back();
  // Removing slot 1 of 4 moves the source in slot 3 to slot 1. If the source is itself the last
  // one, these lines change nothing, and its slot_ must be set to -1 after them.
  sources_[static_cast<size_t>(source.slot_)] = last;
  last->slot_ = source.slot_;
  sources_.pop_back();
  source.slot_ = -1;
}

void Audio::Add(AudioListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
    listeners_.push_back(&listener);
  }
}

void Audio::Remove(AudioListener& listener) {
  // Keeps the order of the others, so the front stays the listener enabled first.
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

glm::vec3 Audio::ListenerPosition() const {
  return listeners_.empty() ? glm::vec3(0.0f) : listeners_.front()->Trans().Position();
}

void Audio::PlayClipAtPoint(const AudioClip& clip, const glm::vec3& position, float volume) {
  const double now = Now();
  PointVoice* slot = &points_[0];
  for (PointVoice& p : points_) {
    if (now + kTimeSlack >= p.end) {
      slot = &p;
      break;
    }
    if (p.start < slot->start) slot = &p;
  }
  // A slot whose time is up may still hold its voice until the next AfterRepaint, so this covers
  // more than replaced sounds.
  if (slot->voice) backend_->Stop(slot->voice);
  VoiceParams params;
  params.volume = std::clamp(volume, 0.0f, 1.0f);
  params.spatialBlend = 1.0f;
  params.position = position;
  slot->start = now;
  slot->end = now + clip.length;
  slot->voice = backend_->Start(clip, params);
}

int Audio::PointVoiceCount() const {
  const double now = Now();
  return static_cast<int>(std::count_if(points_.begin(), points_.end(), [&](const PointVoice& p) {
    return now + kTimeSlack < p.end;
  }));
}

void Audio::AfterRepaint() {
  const double now = Now();
  if (!listeners_.empty()) {
    const Transform& ears = listeners_.front()->Trans();
    backend_->SetListener(ears.Position(), ears.Right());
  }
  for (AudioSource* source : sources_) {
    auto refresh = [&](AudioSource::Sounding& s) {
      if (!s.clip) return;
      // Release also clears the clip, so a finished slot is skipped on later frames.
      if (!source->Live(s, now)) {
        source->Release(s);
      } else if (s.voice) {
        backend_->Update(s.voice, source->Params(s));
      }
    };
    refresh(source->main_);
    for (auto& shot : source->shots_) refresh(shot);
  }
  for (PointVoice& p : points_) {
    if (p.voice && now + kTimeSlack >= p.end) {
      backend_->Stop(p.voice);
      p.voice = 0;
    }
  }
}

}  // namespace engine
