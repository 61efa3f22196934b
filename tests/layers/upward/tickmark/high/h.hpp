#pragma once
#include "tickmark/low/l.hpp"
