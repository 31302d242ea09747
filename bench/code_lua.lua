-- The work of bench/code_bytecode.cpp in Lua 5.4: fib(30), a 50,000,000-round
-- loop summing i * 0.5, and 1,000,000 text-keyed inserts and lookups in a
-- table. Prints "<name> <milliseconds>" per task: the CPU time of the best run.
local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end

local function loop()
  local s = 0
  for i = 0, 50000000 - 1 do s = s + i * 0.5 end
  return s
end

local function map()
  local m = {}
  for i = 0, 1000000 - 1 do m["k" .. tostring(i)] = i end
  local s = 0
  for i = 0, 1000000 - 1 do s = s + m["k" .. tostring(i)] end
  return s
end

local function best(name, runs, f, expected)
  local fastest = math.huge
  for _ = 1, runs do
    local t = os.clock()
    local r = f()
    t = os.clock() - t
    assert(r == expected, name .. ": wrong result " .. tostring(r))
    if t < fastest then fastest = t end
  end
  print(string.format("%s %.1f", name, fastest * 1000))
end

best("Fib30", 3, function() return fib(30) end, 832040)
best("Loop50M", 2, loop, 0.5 * 49999999 * 50000000 / 2)
best("Map1M", 2, map, 999999 * 1000000 / 2)
