/* A small extension library for the extension package tests: a real
   function, a text function and a counter its init function raises. */
#include <stdio.h>

static double g_InitCalls = 0;

double ext_add(double a, double b) { return a + b; }

const char* ext_greet(const char* who)
{
    static char text[128];
    snprintf(text, sizeof text, "hello %s", who);
    return text;
}

double ext_init(void)
{
    g_InitCalls += 1;
    return g_InitCalls;
}

double ext_init_calls(void) { return g_InitCalls; }
