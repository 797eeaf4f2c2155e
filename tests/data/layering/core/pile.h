#pragma once

#include "page.h"

#include <QString>
