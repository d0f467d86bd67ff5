#pragma once
#include "game/launch/catalogue.hpp"
#include "game/combat/aim.hpp"
#include "vont_forms.hpp"
#include "app/runner.hpp"
