#pragma once
// Whether a banner or medium rectangle is wanted on screen (the last request for it).
enum class Status { Show = 0, Hide = 1 };
