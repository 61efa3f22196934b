#include "tickmark/high/h.hpp"
