#pragma once
#include "tickmark/high/h.hpp"
