/*
 * Declares TDdeServer as an incomplete type: includers can name it, not create one.
 */
#pragma once
struct TDdeServer;
