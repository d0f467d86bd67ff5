/*
 * Turns the base timer's remaining time into texts and slider values, and reports a lost level to
 * the game manager when time runs out. The base class supplies timeLeft and totalTime; display()
 * and timeUp() are its hooks.
 */
#include "game/orvex/orvex_timer.hpp"

#include <algorithm>
#include <cmath>

#include "game/orvex/orvex_game_manager.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_Timer, engine::Behaviour, "Orvex_Timer") {
  common::describeLevelTimer(type);
  type.field("timeSlider", &Orvex_Timer::timeSlider)
      .field("fuelSlider", &Orvex_Timer::fuelSlider)
      .field("minutes", &Orvex_Timer::minutes)
      .field("seconds", &Orvex_Timer::seconds)
      .field("minuteText", &Orvex_Timer::minuteText)
      .field("secondsText", &Orvex_Timer::secondsText);
}

namespace {

// Drops the fraction and pads to two digits: 7.9 gives 07, 12 gives 12.
std::string twoDigits(float value) {
  const int whole = static_cast<int>(value);
  return (whole < 10 ? "0" : "") + std::to_string(whole);
}

void showSeconds(engine::Slider* slider, float total, float left) {
  if (!slider) return;
  slider->minValue = 0;
  // The floor of 1 keeps the slider's range from being empty when the total is zero.
  slider->maxValue = std::max(total, 1.0f);  // a full gauge at the start, whatever fuel was bought
  slider->SetValue(left);
}

}  // namespace

void Orvex_Timer::timeUp() {
  Orvex_GameManager* manager = Orvex_GameManager::instance.get();
  if (!manager) return;
  manager->gameOver = true;
  manager->GameOver(0);
}

void Orvex_Timer::display() {
  // With 125.5 seconds left this gives 2 minutes and 5 seconds, shown as 02 and 05.
  minutes = std::floor(timeLeft / 60);
  seconds = std::min(std::floor(std::fmod(timeLeft, 60.0f)), 59.0f);
  // A time just below zero floors to minute -1, so both numbers are set to 0 instead.
  if (minutes < 0) minutes = seconds = 0;
  minuteText = twoDigits(minutes);
  secondsText = twoDigits(seconds);
  showSeconds(timeSlider.get(), totalTime, timeLeft);
  showSeconds(fuelSlider.get(), totalTime, timeLeft);
}

}  // namespace orvex
