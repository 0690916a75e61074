// Keeps the simulator library non-empty while its sources grow.
