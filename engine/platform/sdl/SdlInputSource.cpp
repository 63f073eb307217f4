#include "engine/platform/sdl/SdlInputSource.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/platform/sdl/SdlRenderBackend.h"

#ifdef __EMSCRIPTEN__
// The page's back (the browser's back button, an installed app's back gesture), called from
// web/pre.js: the same step as a phone's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void inkfall_back() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&e);
}

// The page turned on its side (web/shell.html shows its card): the game pauses as when hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void inkfall_away() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&e);
}
#endif

namespace engine {
namespace {
bool KeyFromSdl(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_g:
      key = Key::G;
      return true;
    case SDLK_DELETE:
      key = Key::Delete;
      return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back button
      key = Key::Escape;
      return true;
    case SDLK_r:
      key = Key::R;
      return true;
    case SDLK_h:
      key = Key::H;
      return true;
    case SDLK_n:
      key = Key::N;
      return true;
    case SDLK_SPACE:
      key = Key::Space;
      return true;
    case SDLK_LEFT:
      key = Key::Left;
      return true;
    case SDLK_RIGHT:
      key = Key::Right;
      return true;
    case SDLK_UP:
      key = Key::Up;
      return true;
    case SDLK_DOWN:
      key = Key::Down;
      return true;
    case SDLK_BACKSPACE:
      key = Key::Backspace;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = Key::Return;
      return true;
    default:
      return false;
  }
}
}  // namespace

SdlInputSource::SdlInputSource(const SdlRenderBackend& output) : output_(output) {}

glm::vec2 SdlInputSource::FromWindow(int x, int y) const {
  // On a window 800 wide with an output 1600 wide the scale is 2, so x = 100 becomes 200.
  const glm::vec2 scale = output_.WindowToOutputScale();
  return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
}

glm::vec2 SdlInputSource::FromTouch(float x, float y) const {
  // SDL gives touch positions as fractions of the window: 0.5 on an output 1080 wide is 540.
  const glm::vec2 size = output_.OutputSize();
  return {x * size.x, y * size.y};
}

bool SdlInputSource::HoldsFinger(int64_t touch, int64_t finger) const {
  // touch_ and finger_ keep their old values after a release, so the holder has to be checked too.
  return holder_ == Holder::Finger && touch == touch_ && finger == finger_;
}

void SdlInputSource::Emit(InputEvent::Kind kind, glm::vec2 position, std::vector<InputEvent>& out) {
  // Remembered for the Up sent on focus loss, an event that carries no position.
  position_ = position;
  InputEvent e{kind};
  e.position = position;
  out.push_back(e);
}

void SdlInputSource::EmitSecond(InputEvent::Kind kind, glm::vec2 position,
                                std::vector<InputEvent>& out) {
  InputEvent e{kind};
  e.position = position;
  e.finger = 1;
  out.push_back(e);
}

void SdlInputSource::Poll(int64_t, std::vector<InputEvent>& out) {
  bool away = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quitRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
        // A press must not stay held while another window has the pointer.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && holder_ != Holder::None) {
          holder_ = Holder::None;
          Emit(InputEvent::Kind::Up, position_, out);
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && second_) {
          second_ = false;
          EmitSecond(InputEvent::Kind::Up, position_, out);
        }
        // The player looked elsewhere: the window hidden, minimised, or the focus it had lost
        // (a page that never had the focus, as when it opens in the background, stays on).
        // A window being made hides for a moment on the way to shown: in the first batch only
        // what still holds at its end counts. Later, hidden and shown again while the page ran
        // no frames is still a time away.
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
            focused_ = focused_ || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (!settled_) away = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            away = away || focused_;
            focused_ = false;
            break;
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED:
            away = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as synthetic mouse events; the finger events already count.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (holder_ != Holder::None) break;
        holder_ = Holder::Mouse;
        Emit(InputEvent::Kind::Down, FromWindow(e.button.x, e.button.y), out);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || holder_ == Holder::Finger) break;
        Emit(InputEvent::Kind::Move, FromWindow(e.motion.x, e.motion.y), out);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (holder_ != Holder::Mouse) break;
        holder_ = Holder::None;
        Emit(InputEvent::Kind::Up, FromWindow(e.button.x, e.button.y), out);
        break;
      case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (holder_ == Holder::Finger && !second_) {
          second_ = true;
          secondTouch_ = e.tfinger.touchId;
          secondFinger_ = e.tfinger.fingerId;
          EmitSecond(InputEvent::Kind::Down, FromTouch(e.tfinger.x, e.tfinger.y), out);
          break;
        }
        if (holder_ != Holder::None) break;
        holder_ = Holder::Finger;
        touch_ = e.tfinger.touchId;
        finger_ = e.tfinger.fingerId;
        Emit(InputEvent::Kind::Down, FromTouch(e.tfinger.x, e.tfinger.y), out);
        break;
      case SDL_FINGERMOTION:
        if (HoldsSecond(e.tfinger.touchId, e.tfinger.fingerId)) {
          EmitSecond(InputEvent::Kind::Move, FromTouch(e.tfinger.x, e.tfinger.y), out);
          break;
        }
        if (!HoldsFinger(e.tfinger.touchId, e.tfinger.fingerId)) break;
        Emit(InputEvent::Kind::Move, FromTouch(e.tfinger.x, e.tfinger.y), out);
        break;
      case SDL_FINGERUP:
        if (HoldsSecond(e.tfinger.touchId, e.tfinger.fingerId)) {
          second_ = false;
          EmitSecond(InputEvent::Kind::Up, FromTouch(e.tfinger.x, e.tfinger.y), out);
          break;
        }
        if (!HoldsFinger(e.tfinger.touchId, e.tfinger.fingerId)) break;
        holder_ = Holder::None;
        Emit(InputEvent::Kind::Up, FromTouch(e.tfinger.x, e.tfinger.y), out);
        break;
      case SDL_KEYDOWN: {
        Key key;
        // A held backspace keeps deleting; other keys count once.
        if (KeyFromSdl(e.key.keysym.sym, key) && (e.key.repeat == 0 || key == Key::Backspace)) {
          InputEvent k{InputEvent::Kind::Key};
          k.key = key;
          out.push_back(k);
        }
        break;
      }
      case SDL_TEXTINPUT: {
        InputEvent k{InputEvent::Kind::Key};
        k.key = Key::Text;
        k.text = e.text.text;
        out.push_back(k);
        break;
      }
      default:
        break;
    }
  }
  if (away) Emit(InputEvent::Kind::Away, position_, out);
  settled_ = true;
}

}  // namespace engine
