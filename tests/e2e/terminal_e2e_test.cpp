#include "tmux_session.h"
