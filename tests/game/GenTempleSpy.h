// Watches a generator run through the built-ins it calls, without changing
// what they do: the log lines in order, each room placement (the template
// read that starts it), each refused placement (its connection put back at
// the head of the list) and each `irandom_range` draw. The game's built-in
// table is put back when the test's game goes, so the watch ends with it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "game/support/Support_Script.h"

struct SGenSpyEvent {
    char kind;            // 'L' log line, 'P' placement, 'R' refusal, 'N' irandom_range draw
    std::string text;     // the log line's message
    double value = 0;     // the draw
};

class GenTempleSpy : qvx::Script {
public:
    // Starts watching; the events of an earlier watch go.
    static void Start()
    {
        Events().clear();
        Wrap("show_debug_message", &Originals()[0], &Log);
        Wrap("ds_list_find_value", &Originals()[1], &Read);
        Wrap("ds_list_insert", &Originals()[2], &Insert);
        Wrap("irandom_range", &Originals()[3], &Range);
    }
    static std::vector<SGenSpyEvent>& Events()
    {
        static std::vector<SGenSpyEvent> events;
        return events;
    }
    // The index of the first log event whose message is `message`, at or
    // after `from`; -1 when there is none.
    static int LogAt(const std::string& message, int from = 0)
    {
        const std::vector<SGenSpyEvent>& e = Events();
        for (int i = from; i < int(e.size()); ++i)
            if (e[size_t(i)].kind == 'L' && e[size_t(i)].text == message) return i;
        return -1;
    }
    // The next log event after `from` whose message is not a dropped
    // connection's; -1 when there is none.
    static int NextLog(int from)
    {
        const std::vector<SGenSpyEvent>& e = Events();
        for (int i = from + 1; i < int(e.size()); ++i)
            if (e[size_t(i)].kind == 'L' && e[size_t(i)].text.rfind("CONNECTION ", 0) != 0) return i;
        return -1;
    }
    // Events of a kind in [from, to).
    static int CountKind(char kind, int from, int to)
    {
        int n = 0;
        for (int i = from; i < to && i < int(Events().size()); ++i) n += Events()[size_t(i)].kind == kind;
        return n;
    }

private:
    static BuiltinFunction* Originals()
    {
        static BuiltinFunction originals[4];
        return originals;
    }
    static void Wrap(const char* name, BuiltinFunction* original, BuiltinFunction spy)
    {
        int32_t id = -1;
        ASSERT_TRUE(Function_FindId(name, &id)) << name;
        // Watching again keeps the built-in found the first time.
        if (g_BuiltinFunctions[id].handler != spy) *original = g_BuiltinFunctions[id].handler;
        Function_Replace(name, spy);
    }
    static bool SameList(const ScriptValue* a, G::GlobalSlot slot)
    {
        return a->IsReal() && Global(slot).Get().IsReal() && a->real == Global(slot).AsReal().d;
    }

    static void Log(ScriptValue* r, CObjectInstance* s, CObjectInstance* o, int argc, ScriptValue* args)
    {
        Originals()[0](r, s, o, argc, args);
        const qvx::Value line(&args[0]);
        const std::string text = line.IsString() ? line.Text() : "";
        // "[time] [object, id]  message"
        const size_t gap = text.find("]  ");
        Events().push_back({'L', gap == std::string::npos ? text : text.substr(gap + 3)});
    }
    static void Read(ScriptValue* r, CObjectInstance* s, CObjectInstance* o, int argc, ScriptValue* args)
    {
        Originals()[1](r, s, o, argc, args);
        // A placement reads the template's cell frame (odd) and then its
        // marker frame from the loaded templates.
        if (argc == 2 && SameList(&args[0], G::roomData) && args[1].IsReal() &&
            static_cast<int64_t>(args[1].real) % 2 == 1)
            Events().push_back({'P', ""});
    }
    static void Insert(ScriptValue* r, CObjectInstance* s, CObjectInstance* o, int argc, ScriptValue* args)
    {
        Originals()[2](r, s, o, argc, args);
        // A refused placement puts its connection back at the head; the log
        // puts its lines at the head of its own list.
        if (argc == 3 && args[1].IsReal() && args[1].real == 0 && !SameList(&args[0], G::debug_log))
            Events().push_back({'R', ""});
    }
    static void Range(ScriptValue* r, CObjectInstance* s, CObjectInstance* o, int argc, ScriptValue* args)
    {
        Originals()[3](r, s, o, argc, args);
        Events().push_back({'N', "", r->IsReal() ? r->real : 0});
    }
};
