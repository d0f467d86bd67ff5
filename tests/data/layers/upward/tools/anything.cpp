#include "app/runner.hpp"
