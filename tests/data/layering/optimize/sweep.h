#pragma once

#include "pile.h"
