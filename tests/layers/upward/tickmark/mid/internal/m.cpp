#include "tickmark/mid/m.hpp"
