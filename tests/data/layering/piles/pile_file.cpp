#include "pile_file.h"
#include "sample_piles.h"

#include "test_data.h"
