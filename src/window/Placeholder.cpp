namespace emberpot { void windowPlaceholder() {} }
